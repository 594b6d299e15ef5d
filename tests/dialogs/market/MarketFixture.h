#pragma once
// The market tests: the deal fixture's main form, message boxes and standard items, with list bodies
// as the server sends them (each record encoded alone, "/" after each) and boxes answered in turn
// from a list of typed texts.
#include <deque>
#include <string>
#include <vector>

#include "dialogs/notice/MessageBoxWindow.h"
#include "dialogs/trade/DealFixture.h"

namespace vq::test {

class MarketFixture : public DealFixture {
protected:
    MarketFixture() {
        dialogs_.dlg.MessageBox().Answerer = [this](const std::string& text, int) {
            boxes_.push_back(text);
            if (!typedInTurn_.empty()) {
                typed_ = typedInTurn_.front();
                typedInTurn_.pop_front();
            }
            dialogs_.dlg.MessageBox().MsgDlgInput = typed_;
            return answer_;
        };
    }
    void ListMessage(uint16_t ident, const std::vector<std::string>& records, int32_t param = 0) {
        std::string body;
        for (const std::string& r : records) body += tools::GateSixBitEncode(r) + "/";
        form_->DecodePacket(PlainPayload({ident, 0, param}, body));
        clock_.Advance(1);
    }
    static void PutI32(std::string& r, size_t at, int32_t v) {
        for (int i = 0; i < 4; ++i) r[at + size_t(i)] = char(static_cast<uint32_t>(v) >> (8 * i));
    }
    static void PutShort(std::string& r, size_t at, const std::string& text, size_t length) {
        r[at] = char(length);
        r.replace(at + 1, text.size(), text);
    }
    // A standard item record (135 bytes) with a name, picture and price.
    static std::string StdRecord(const std::string& name, uint16_t picture = 0, int32_t price = 0) {
        std::string r(135, '\0');
        PutShort(r, 0, name, name.size());
        r[41] = char(picture & 0xFF);
        r[42] = char(picture >> 8);
        PutI32(r, 75, price);
        return r;
    }

    std::deque<std::string> typedInTurn_;
};

}  // namespace vq::test
