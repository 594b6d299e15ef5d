// The launcher block and the text helpers that cut server texts: the block's fields stay within their
// areas, cutting never makes text, and the login-stage field cutters keep their bounds.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/HUtil32.h"
#include "core/LauncherBlock.h"
#include "core/LoginFields.h"
#include "core/SelChrScn.h"

using namespace vq;

namespace {

// Aborts instead of using assert, so a failed check also stops the fuzzer in builds with NDEBUG.
void Check(bool holds) {
    if (!holds) std::abort();
}

void LauncherBlock(std::span<const uint8_t> bytes) {
    const TLauncherBlock block = TLauncherBlock::Parse(bytes);
    for (const std::string* text :
         {&block.caption, &block.loginAddress, &block.areaText, &block.versionFilePath, &block.resourceHost}) {
        Check(text->size() < kLauncherBlockSize);
    }
    Check(AreaNameFromText(block.areaText).size() <= block.areaText.size() + 1);
}

void Helpers(const std::string& text, const std::string& dividers) {
    std::string field, rest;
    SplitNextField(text, dividers, field, rest);
    // Both parts are cut from the text, so their sizes may reach its size when no divider is
    // dropped but must not pass it; a larger sum would mean text was made up or copied twice.
    Check(field.size() + rest.size() <= text.size());
    SplitNextNumber(text, dividers, field, rest);
    Check(field.size() + rest.size() <= text.size());
    std::string after;
    const std::string between = ExtractBetween(text, "<", ">", after);
    Check(between.size() + after.size() <= text.size());

    const int32_t value = StrToIntSafe(text, -12345);
    const bool startsLikeNumber =
        !text.empty() && ((text[0] >= '0' && text[0] <= '9') || text[0] == '-' || text[0] == '+');
    // Tested one way only: a text that starts with neither a digit nor a sign must give the
    // default, while one like 12x may give any value.
    Check(startsLikeNumber || value == -12345);
    // The results of these three calls are ignored; they run so that a bad memory access inside
    // them shows up.
    NumberAfterTildes(text);
    SameTextStart(text, dividers, static_cast<int>(dividers.size()));
    IsAllDigits(text);
}

void LoginFields(const std::string& text, int32_t count) {
    const ServerListFields list = CutServerList(text, count);
    Check(list.servers.size() <= static_cast<size_t>(kMaxListedServers));
    // The list size follows the count and not the text: -5 must give no servers, and a count above
    // the limit exactly kMaxListedServers.
    Check(list.servers.size() == static_cast<size_t>(std::clamp<int32_t>(count, 0, kMaxListedServers)));
    Check(list.account.size() <= text.size());

    CutSelectionGateAddress(text);
    Check(CutGameGateAddress(text).address.size() <= text.size());

    std::string rest = text;
    for (int entry = 0; entry < 64 && !rest.empty(); ++entry) {
        const size_t before = rest.size();
        ListedCharacter character;
        if (CutListedCharacter(rest, character)) {
            Check(!character.name.empty());
            Check(character.job <= TSelectChrScene::kMaxJob && character.sex <= TSelectChrScene::kMaxSex);
        }
        // Each cut must shorten the rest even when it yields no character, or a loop that runs
        // until the rest is empty would not end.
        Check(rest.size() < before);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LauncherBlock(std::span(data, size));
    FuzzedDataProvider input(data, size);
    // The remaining bytes must be taken last, because that call empties the provider; a new order
    // of these calls would also change what saved inputs mean.
    const std::string dividers = input.ConsumeRandomLengthString(4);
    const int32_t count = input.ConsumeIntegral<int32_t>();
    const std::string text = input.ConsumeRemainingBytesAsString();
    Helpers(text, dividers.empty() ? "/" : dividers);
    LoginFields(text, count);
    return 0;
}
