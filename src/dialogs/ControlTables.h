#pragma once
// The rows that place the dialog form's controls and bind them to their pictures. The form keeps the
// rows of the controls no window owns; each window gives the rows of its own controls (TDialogWindow's
// PlaceControls and AddPictures). Every control's rows live in one table, in the order they apply.
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace vq::engine {
class TEngDConTrol;
}

namespace vq {

// A coordinate or size: a fixed number, or an expression of the drawing area's extent E
// (Screen.ScreenWidth for left and width, Screen.ScreenHeight for top and height). Halves round toward zero.
class Axis {
public:
    enum Kind : uint8_t { kKeep, kFixed, kFromEnd, kCentred, kFromMiddle };
    // A plain number in the table is a fixed value.
    constexpr Axis(int value) : kind_(kFixed), a_(value) {}  // NOLINT(google-explicit-constructor)
    constexpr Axis(Kind kind, int a) : kind_(kind), a_(a) {}

    bool Given() const { return kind_ != kKeep; }
    int Value(int extent) const {
        switch (kind_) {
            case kFromEnd: return extent - a_;
            case kCentred: return (extent - a_) / 2;
            case kFromMiddle: return extent / 2 - a_;
            default: return a_;
        }
    }

private:
    Kind kind_;
    int a_;
};

constexpr Axis FromEnd(int a) { return {Axis::kFromEnd, a}; }        // E - a
constexpr Axis Centred(int a) { return {Axis::kCentred, a}; }        // (E - a) / 2
constexpr Axis FromMiddle(int a) { return {Axis::kFromMiddle, a}; }  // E / 2 - a
constexpr Axis kKeepSize{Axis::kKeep, 0};

// A control's place within its drawing parent. Windows and buttons bound to a picture later take the
// picture's size; the sizes here are those of controls that no picture sizes.
struct ControlPlace {
    engine::TEngDConTrol* control;
    Axis left, top;
    Axis width = kKeepSize, height = kKeepSize;
};

// Places a control, or each control of a list, for the drawing area.
void ApplyPlace(const ControlPlace& place);
void ApplyPlaces(std::initializer_list<ControlPlace> places);

// The libraries a picture row names (see DialogLibraries).
enum class DialogLib : uint8_t { P, P2, P3, G, S, F };

// ImageWhen a row binds: always, when its own picture can be fetched, or when another picture can.
enum class ImageWhen : uint8_t { Always, IfPresent, IfOther };

// ImageWhere a row puts its control when it binds; w and h are those of the tested picture.
enum class ImageWhere : uint8_t {
    Stay,
    At,               // (x, y)
    Centre,           // ((W - w) / 2, (H - h) / 2)
    RightEdge,        // (W - w, 0)
    LeftOfDeal,       // (DDealDlg.Left - w, 0)
    TwiceFromRight,   // (W - 2 * w, 0)
};

// One picture binding of a control.
struct ImageRow {
    engine::TEngDConTrol* control;
    DialogLib lib;
    int index;
    ImageWhen when = ImageWhen::Always;
    DialogLib testLib = DialogLib::P;
    int testIndex = 0;
    ImageWhere where = ImageWhere::Stay;
    int x = 0, y = 0;

    constexpr ImageRow IfPresent() const {
        ImageRow r = *this;
        r.when = ImageWhen::IfPresent;
        r.testLib = lib;
        r.testIndex = index;
        return r;
    }
    constexpr ImageRow If(DialogLib other, int otherIndex) const {
        ImageRow r = *this;
        r.when = ImageWhen::IfOther;
        r.testLib = other;
        r.testIndex = otherIndex;
        return r;
    }
    constexpr ImageRow Placed(ImageWhere w) const {
        ImageRow r = *this;
        r.where = w;
        if (r.when == ImageWhen::Always) r.testLib = lib, r.testIndex = index;
        return r;
    }
    constexpr ImageRow At(int left, int top) const {
        ImageRow r = Placed(ImageWhere::At);
        r.x = left;
        r.y = top;
        return r;
    }
};

constexpr ImageRow ImageOf(engine::TEngDConTrol* control, DialogLib lib, int index) { return {control, lib, index}; }

// The rows of a table, appended in order.
inline void AddRows(std::vector<ImageRow>& rows, std::initializer_list<ImageRow> more) {
    rows.insert(rows.end(), more.begin(), more.end());
}

}  // namespace vq
