#pragma once
// A picture at the control's top-left corner, clipped to the control; nothing where it has none.
#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace vq::forms {

class Image : public Control {
public:
    explicit Image(Form& owner);

    const Picture& GetPicture() const { return picture_; }
    void SetPicture(Picture picture) { picture_ = std::move(picture); }
    // Takes a JPEG file's bytes; false (and no picture) when they do not decode.
    bool LoadJpeg(const uint8_t* data, size_t size) { return DecodeJpeg(data, size, picture_); }

    void Paint(Canvas& canvas, const Rect& area) override;

private:
    Picture picture_;
};

}  // namespace vq::forms
