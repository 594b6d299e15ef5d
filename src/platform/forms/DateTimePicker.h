#pragma once
// A date ("yyyy-mm-dd") or a time ("hh:nn:ss") in a fixed format, not the desktop's. While it has the
// focus one field is marked: Left and Right (or a click) choose the field, Up and Down (or the wheel)
// step it, wrapping within its range; the day is kept within its month. OnChange fires on each step.
#include <string>

#include "platform/forms/Control.h"

namespace vq::forms {

enum class DateTimeKind { Date, Time };

struct DateTimeValue {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    friend bool operator==(const DateTimeValue&, const DateTimeValue&) = default;
};

class DateTimePicker : public Control {
public:
    explicit DateTimePicker(Form& owner);

    DateTimeKind Kind() const { return kind_; }
    void SetKind(DateTimeKind kind) { kind_ = kind; }
    const DateTimeValue& Value() const { return value_; }
    // Out-of-range fields are brought into range (year 1..9999, day within the month).
    void SetValue(const DateTimeValue& value);
    // "yyyy-mm-dd" or "hh:nn:ss".
    std::string Text() const;
    int Field() const { return field_; }  // 0..2, left to right

    std::function<void()> OnChange;

    bool Focusable() const override { return true; }
    void Paint(Canvas& canvas, const Rect& area) override;
    void MouseWheel(int delta) override;

protected:
    void DoKeyDown(uint16_t key, window::ShiftState shift) override;
    void DoMouseDown(window::MouseButton button, int x, int y, window::ShiftState shift) override;

private:
    void Step(int by);
    // The text's byte range of a field.
    static size_t FieldStart(DateTimeKind kind, int field);
    static size_t FieldLength(DateTimeKind kind, int field);

    DateTimeKind kind_ = DateTimeKind::Date;
    DateTimeValue value_;
    int field_ = 0;
};

}  // namespace vq::forms
