#pragma once
// The frames of a demo gate's answer, cut at "#" and "!", read with the client's own codec.
#include <string>
#include <vector>

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"

namespace vq::tools {

struct Frame {
    std::string payload;  // between "#" and "!"
    TMessageHeader header;
    std::string body;  // still encoded
    std::string Text() const { return DecodeBodyText(body); }
};

inline std::vector<Frame> Frames(const std::string& wire) {
    std::vector<Frame> frames;
    size_t at = 0;
    while ((at = wire.find('#', at)) != std::string::npos) {
        const size_t end = wire.find('!', at);
        Frame frame;
        frame.payload = wire.substr(at + 1, end - at - 1);
        if (frame.payload.size() >= kEncodedHeaderLength) {
            frame.header = DecodeHeader(frame.payload);
            frame.body = frame.payload.substr(kEncodedHeaderLength);
        }
        frames.push_back(frame);
        at = end;
    }
    return frames;
}

}  // namespace vq::tools
