/*
 * Holds one device texture behind the ITexture interface, together with a name, a pattern size and
 * the original picture size. The object owns the device texture and lends it out as a raw pointer
 * through D3DTexture. Pixel access goes through a lock call followed by UnlockPixels.
 */
#pragma once
// The engine's texture object: a device texture with the size of the picture it was made for.
#include <memory>
#include <string>

#include "engine/Eng.h"

namespace vq::engine {

class TTexture final : public TInterfacedObject<ITexture> {
public:
    TTexture(std::unique_ptr<gpu::Texture> texture, int32_t originalWidth, int32_t originalHeight);

    gpu::Texture* D3DTexture() override { return texture_.get(); }
    std::string ReadName() override { return name_; }
    void WriteName(const std::string& name) override { name_ = name; }
    int32_t PatternWidth() override { return patternWidth_; }
    void SetPatternWidth(int32_t width) override { patternWidth_ = width; }
    int32_t PatternHeight() override { return patternHeight_; }
    void SetPatternHeight(int32_t height) override { patternHeight_ = height; }
    int32_t PatternCount() override;
    // Frees the texture held before, so pointers obtained earlier from D3DTexture dangle
    // afterwards. The name, pattern size and original size stay as they were.
    void SetD3DTexture(std::unique_ptr<gpu::Texture> texture) override { texture_ = std::move(texture); }
    int32_t Width(bool original) override;
    int32_t Height(bool original) override;
    uint32_t* LockPixels32(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) override;
    uint16_t* LockPixels16(bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height) override;
    void UnlockPixels() override;

private:
    uint8_t* Lock(bool wide, bool readOnly, int32_t left, int32_t top, int32_t width, int32_t height);

    std::string name_;
    // The pattern size stays 0 by 0 unless set; the constructor takes none.
    int32_t patternWidth_ = 0, patternHeight_ = 0, currentPattern_ = 0;
    std::unique_ptr<gpu::Texture> texture_;
    int32_t originalWidth_, originalHeight_;
};

}  // namespace vq::engine
