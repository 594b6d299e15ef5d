/*
 * Picks a decoder by the leading bytes and folds its outcome into one DecodeResult. The JPEG 2000
 * path reports its own kind of failure, while the plain bool of the other decoders becomes None or
 * Unreadable. Data without a known signature goes to DecodeCommon, which chooses among its formats
 * itself.
 */
#include "platform/image/PictureDecode.h"

#include "platform/image/Decoders.h"

#include <algorithm>
#include <array>

namespace vq::image {

namespace {

template <std::size_t N>
bool StartsWith(Bytes data, const std::array<std::uint8_t, N>& magic) {
    // The length test comes first, so short or empty data is never read past its end.
    return data.size() >= N && std::equal(magic.begin(), magic.end(), data.begin());
}

constexpr std::array<std::uint8_t, 4> kCodeStream{0xFF, 0x4F, 0xFF, 0x51};  // SOC then SIZ marker
constexpr std::array<std::uint8_t, 8> kJp2Signature{0, 0, 0, 12, 'j', 'P', ' ', ' '};
constexpr std::array<std::uint8_t, 4> kDds{'D', 'D', 'S', ' '};
constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};

}  // namespace

const char* DecodeFailureText(DecodeFailure failure) {
    switch (failure) {
        case DecodeFailure::None: return "";
        case DecodeFailure::Unreadable: return "Can't create texture";
        case DecodeFailure::Jpeg2000Unreadable: return "Cannot load JPEG2000 image";
        case DecodeFailure::Jpeg2000Unsupported: return "Unsupported  JPEG2000 image";
    }
    return "";
}

DecodeResult DecodePicture(Bytes data) {
    DecodeResult result;
    if (StartsWith(data, kCodeStream)) {
        result.failure = DecodeJpeg2000(data, true, result.picture);
    } else if (StartsWith(data, kJp2Signature)) {
        result.failure = DecodeJpeg2000(data, false, result.picture);
    } else {
        bool ok = StartsWith(data, kDds)    ? DecodeDds(data, result.picture)
                  : StartsWith(data, kJpeg) ? DecodeJpeg(data, result.picture)
                                            : DecodeCommon(data, result.picture);
        result.failure = ok ? DecodeFailure::None : DecodeFailure::Unreadable;
    }
    // A decoder may already have sized or partly filled the picture when it fails, as DecodeJpeg
    // does on a truncated stream, so the remains are dropped.
    if (!result.Ok()) result.picture = Picture{};
    return result;
}

}  // namespace vq::image
