/*
 * Builds the payload of requests with a text body: an encoded header with the link's current
 * session number, then the encoded text.
 */
#include "core/MessageArea.h"

#include "core/BodyCodec.h"
#include "core/HeaderCodec.h"

namespace vq {

std::string TMessageArea::TextRequest(uint16_t ident, const std::string& text) const {
    return TextRequest(ident, 0, 0, text);
}

std::string TMessageArea::TextRequest(uint16_t ident, int32_t recog, int32_t param, const std::string& text) const {
    return EncodeHeader(BuildHeader(ident, recog, param, 0, 0, link_.SessionNumber())) + EncodeBodyText(text);
}

}  // namespace vq
