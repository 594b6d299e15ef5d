/*
 * Resamples a reader's frames by linear interpolation. Pull takes frames out of a read buffer,
 * Advance shifts them through the pair current_ and next_, and Render blends that pair at phase_.
 * Prime rebuilds this state whenever the reader has been moved. Prime, Pull and Advance expect
 * lock_ to be held already, since std::mutex cannot be locked twice by one thread.
 */
#include "platform/audio/Voice.h"

#include <algorithm>
#include <cmath>

#include "platform/sys/Clock.h"

namespace vq::audio {

namespace {

constexpr size_t kReadFrames = 256;
// Speeds beyond these would skip or hold frames by the thousand for each one played.
constexpr double kMinStep = 1.0 / 1024, kMaxStep = 256;

// Clamps before narrowing: 40000 becomes 32767 instead of wrapping to a negative sample.
int16_t Clip(float v) { return int16_t(std::clamp(std::lround(v), -32768L, 32767L)); }

}  // namespace

Voice::Voice(std::unique_ptr<FrameReader> reader, float baseFrequency)
    : reader_(std::move(reader)), base_(baseFrequency), frequency_(baseFrequency), buffer_(kReadFrames * 2) {
    std::lock_guard guard(lock_);
    Prime(0);
}

void Voice::Set(const Values& values) {
    std::lock_guard guard(lock_);
    if (values.frequency) frequency_.Set(*values.frequency);
    if (values.volume) volume_.Set(*values.volume);
    if (values.pan) pan_.Set(*values.pan);
}

void Voice::SlideTo(const Values& targets, uint32_t ms) {
    std::lock_guard guard(lock_);
    // One clock reading for all three, so that the slides start and end together.
    const uint32_t now = sys::TickMs();
    if (targets.frequency) frequency_.MoveTo(*targets.frequency, now, ms);
    if (targets.volume) volume_.MoveTo(*targets.volume, now, ms);
    if (targets.pan) pan_.MoveTo(*targets.pan, now, ms);
}

bool Voice::Sliding() const {
    std::lock_guard guard(lock_);
    const uint32_t now = sys::TickMs();
    return frequency_.Moving(now) || volume_.Moving(now) || pan_.Moving(now);
}

float Voice::Frequency() const {
    std::lock_guard guard(lock_);
    return frequency_.At(sys::TickMs());
}

float Voice::Volume() const {
    std::lock_guard guard(lock_);
    return volume_.At(sys::TickMs());
}

float Voice::Pan() const {
    std::lock_guard guard(lock_);
    return pan_.At(sys::TickMs());
}

void Voice::SetGain(float gain) {
    std::lock_guard guard(lock_);
    gain_ = std::clamp(gain, 0.0f, 1.0f);
}

void Voice::SetLoop(bool loop) {
    std::lock_guard guard(lock_);
    loop_ = loop;
}

bool Voice::Seek(uint64_t frame) {
    return Reposition([frame](FrameReader& reader) -> std::optional<uint64_t> {
        if (!reader.Seek(frame)) return std::nullopt;
        return frame;
    });
}

bool Voice::Reposition(const std::function<std::optional<uint64_t>(FrameReader&)>& move) {
    std::lock_guard guard(lock_);
    std::optional<uint64_t> frame = move(*reader_);
    // Without a frame the buffer and phase stay as they are, so a `move` that answers none must
    // leave the reader where it was.
    if (!frame) return false;
    Prime(*frame);
    return true;
}

void Voice::WithReader(const std::function<void(FrameReader&)>& use) const {
    std::lock_guard guard(lock_);
    use(*reader_);
}

uint64_t Voice::Position() const {
    std::lock_guard guard(lock_);
    // The index travels with the frame because the reader itself is already up to a buffer ahead.
    return haveCurrent_ ? current_.index : reader_->Length();
}

uint64_t Voice::Length() const {
    std::lock_guard guard(lock_);
    return reader_->Length();
}

// The reader stands at `frame`: the buffer is dropped and the first two frames read.
void Voice::Prime(uint64_t frame) {
    readAt_ = frame;
    bufferAt_ = bufferCount_ = 0;
    phase_ = 0;
    haveCurrent_ = Pull(current_);
    haveNext_ = haveCurrent_ && Pull(next_);
    ended_ = !haveCurrent_;
}

// The reader's next frame; at the end a looping voice starts the reader over.
bool Voice::Pull(Frame& frame) {
    if (bufferAt_ == bufferCount_) {
        bufferAt_ = 0;
        bufferCount_ = reader_->Read(buffer_.data(), kReadFrames);
        // With readAt_ at 0 an empty read means the reader has no frames at all, so there is
        // nothing to start over.
        if (bufferCount_ == 0 && loop_ && readAt_ > 0 && reader_->Seek(0)) {
            readAt_ = 0;
            bufferCount_ = reader_->Read(buffer_.data(), kReadFrames);
        }
        if (bufferCount_ == 0) return false;
    }
    frame.left = buffer_[2 * bufferAt_];
    frame.right = buffer_[2 * bufferAt_ + 1];
    frame.index = readAt_++;
    ++bufferAt_;
    return true;
}

void Voice::Advance() {
    current_ = next_;
    haveCurrent_ = haveNext_;
    // After a failed Pull no further one is tried; looping switched on during the last frame takes
    // effect only after the next Prime.
    if (haveNext_) haveNext_ = Pull(next_);
}

// Linear interpolation between neighbouring frames, stepping through them at frequency / base.
void Voice::Render(int16_t* out, size_t frames) {
    std::lock_guard guard(lock_);
    const uint32_t now = sys::TickMs();
    // With a base of 22050, a frequency of 44100 gives a step of 2, double speed. Step, level and
    // pan hold for the whole call.
    const double step = std::clamp(double(frequency_.At(now)) / base_, kMinStep, kMaxStep);
    const float level = std::clamp(volume_.At(now), 0.0f, 1.0f) * gain_;
    const float pan = std::clamp(pan_.At(now), -1.0f, 1.0f);
    // Pan only lowers the opposite side: 0.5 halves the left and leaves the right at full level.
    const float left = level * (1 - std::max(pan, 0.0f)), right = level * (1 + std::min(pan, 0.0f));
    for (size_t i = 0; i < frames; ++i) {
        if (!haveCurrent_) {
            out[2 * i] = out[2 * i + 1] = 0;
            continue;
        }
        const float t = float(phase_);
        // The last frame has no successor and is blended with itself, which holds its value.
        const Frame& to = haveNext_ ? next_ : current_;
        out[2 * i] = Clip((current_.left + (to.left - current_.left) * t) * left);
        out[2 * i + 1] = Clip((current_.right + (to.right - current_.right) * t) * right);
        phase_ += step;
        // A step above 1 can pass several frames: phase 0.25 plus 2.5 is 2.75, so two advances
        // leave 0.75.
        while (phase_ >= 1 && haveCurrent_) {
            phase_ -= 1;
            Advance();
        }
    }
    ended_ = !haveCurrent_;
}

}  // namespace vq::audio
