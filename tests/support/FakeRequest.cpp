#include "support/FakeRequest.h"

#include <cctype>

namespace vq::test {
namespace {

std::string CheckField(const char* name, const std::optional<int32_t>& want, int32_t got) {
    if (!want || *want == got) return {};
    return std::string(name) + " is " + std::to_string(got) + ", expected " + std::to_string(*want);
}

}  // namespace

std::string MatchRequest(const FakeRequest& want, const tools::GateHeader& h, const std::string& body) {
    if (h.ident != want.ident) {
        return "expected request " + std::to_string(want.ident) + ", received request " + std::to_string(h.ident);
    }
    for (const std::string& mismatch :
         {CheckField("recog", want.recog, h.recog), CheckField("param", want.param, h.param),
          CheckField("tag", want.tag, h.tag), CheckField("series", want.series, h.series),
          CheckField("session", want.session, h.session)}) {
        if (!mismatch.empty()) return "request " + std::to_string(want.ident) + ": " + mismatch;
    }
    if (want.body && *want.body != body) {
        return "request " + std::to_string(want.ident) + ": body is \"" + Printable(body) + "\", expected \"" +
               Printable(*want.body) + "\"";
    }
    return {};
}

std::string Printable(const std::string& bytes) {
    std::string text;
    for (char c : bytes) {
        if (std::isprint(static_cast<unsigned char>(c))) {
            text.push_back(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            text += "\\x";
            text.push_back(kHex[static_cast<uint8_t>(c) >> 4]);
            text.push_back(kHex[c & 15]);
        }
    }
    return text;
}

}  // namespace vq::test
