/*
 * Edits a date or a time as three fixed-width fields of one formatted text. Keys, clicks and the
 * wheel either choose field_ or go through Step, which wraps the marked field and hands the whole
 * value to SetValue to be made consistent. Painting and hit testing both measure prefixes of
 * Text(), so they agree on where a field begins.
 */
#include "platform/forms/DateTimePicker.h"

#include <algorithm>
#include <cstdio>

#include "platform/window/VirtualKey.h"

namespace vq::forms {

namespace {

constexpr int kMargin = 3;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Steps a value within [low, high], wrapping at the ends.
int Wrap(int value, int by, int low, int high) {
    const int span = high - low + 1;
    // The second addition of span is needed because % keeps the sign of a negative left side. For
    // months, 1 stepped by -1 gives (0 - 1) % 12 = -1, then 11, then 12; 12 stepped by 1 gives 12
    // % 12 = 0, then 1.
    return low + ((value - low + by) % span + span) % span;
}

}  // namespace

DateTimePicker::DateTimePicker(Form& owner) : Control(owner) {}

void DateTimePicker::SetValue(const DateTimeValue& v) {
    value_.year = std::clamp(v.year, 1, 9999);
    value_.month = std::clamp(v.month, 1, 12);
    // Year and month are clamped first because DaysInMonth uses the month as an array index and
    // needs the final year for February.
    value_.day = std::clamp(v.day, 1, DaysInMonth(value_.year, value_.month));
    value_.hour = std::clamp(v.hour, 0, 23);
    value_.minute = std::clamp(v.minute, 0, 59);
    value_.second = std::clamp(v.second, 0, 59);
}

std::string DateTimePicker::Text() const {
    char text[16];
    if (kind_ == DateTimeKind::Date) std::snprintf(text, sizeof text, "%04d-%02d-%02d", value_.year, value_.month, value_.day);
    else std::snprintf(text, sizeof text, "%02d:%02d:%02d", value_.hour, value_.minute, value_.second);
    return text;
}

size_t DateTimePicker::FieldStart(DateTimeKind kind, int field) {
    // A date's fields start at bytes 0, 5 and 8, a time's at 0, 3 and 6; these must match the
    // formats in Text.
    return kind == DateTimeKind::Date ? (field == 0 ? 0 : 5 + 3 * size_t(field - 1)) : 3 * size_t(field);
}

size_t DateTimePicker::FieldLength(DateTimeKind kind, int field) { return kind == DateTimeKind::Date && field == 0 ? 4 : 2; }

void DateTimePicker::Step(int by) {
    DateTimeValue v = value_;
    if (kind_ == DateTimeKind::Date) {
        if (field_ == 0) v.year = Wrap(v.year, by, 1, 9999);
        if (field_ == 1) v.month = Wrap(v.month, by, 1, 12);
        if (field_ == 2) v.day = Wrap(v.day, by, 1, DaysInMonth(v.year, v.month));
    } else {
        if (field_ == 0) v.hour = Wrap(v.hour, by, 0, 23);
        if (field_ == 1) v.minute = Wrap(v.minute, by, 0, 59);
        if (field_ == 2) v.second = Wrap(v.second, by, 0, 59);
    }
    // Changing the year or month can leave the day too large, and SetValue brings it back: January
    // 31 stepped to February becomes 28, or 29 in a leap year.
    SetValue(v);
    if (OnChange) OnChange();
}

void DateTimePicker::DoKeyDown(uint16_t key, window::ShiftState) {
    switch (key) {
        case window::kVkLeft: field_ = std::max(field_ - 1, 0); break;
        case window::kVkRight: field_ = std::min(field_ + 1, 2); break;
        case window::kVkUp: Step(1); break;
        case window::kVkDown: Step(-1); break;
        default: break;
    }
}

void DateTimePicker::DoMouseDown(window::MouseButton button, int x, int, window::ShiftState) {
    font::FontFace* face = Face();
    if (button != window::MouseButton::Left || !face) return;
    const std::string text = Text();
    // Going from the right, the first field that starts at or before the click wins, so a click on
    // a separator chooses the field to its left.
    for (int field = 2; field >= 0; --field) {
        const int start = face->MeasureText(std::string_view(text).substr(0, FieldStart(kind_, field))).width;
        if (x - kMargin >= start) {
            field_ = field;
            return;
        }
    }
    field_ = 0;
}

void DateTimePicker::MouseWheel(int delta) { Step(delta / 120); }

void DateTimePicker::Paint(Canvas& canvas, const Rect& area) {
    canvas.FillRect(area, Color());
    canvas.FrameRect(area, kShadow);
    font::FontFace* face = Face();
    if (!face) return;
    const std::string text = Text();
    const int x = area.left + kMargin;
    const int y = area.top + (area.Height() - face->Height()) / 2;
    canvas.Text(x, y, text, face, Enabled() ? FontColor() : kGray);
    if (!Focused()) return;
    const std::string_view view(text);
    const int start = face->MeasureText(view.substr(0, FieldStart(kind_, field_))).width;
    const std::string_view field = view.substr(FieldStart(kind_, field_), FieldLength(kind_, field_));
    const int width = face->MeasureText(field).width;
    // The marked field is painted over the text already drawn, at the offset measured from the
    // text before it.
    canvas.FillRect({x + start, y, x + start + width, y + face->Height()}, kHighlight);
    canvas.Text(x + start, y, field, face, kHighlightText);
}

}  // namespace vq::forms
