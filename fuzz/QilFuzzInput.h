#pragma once
// Turns one fuzz input into a library and decodes its first pictures both ways of the
// texture-size rule. Libraries with an index file take it from the input's tail: the first two
// bytes give the data file's length.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngVorn3QILFile.h"

namespace qilfuzz {

inline void DecodeAll(const vq::engine::ImageLibraryFile& library) {
    const int count = std::min(library.ImageCount(), 64);
    for (int n = 0; n < count; ++n) {
        auto picture = library.Decode(n, (n & 1) != 0);
        if (picture && picture->layout != vq::engine::QilPixelLayout::ImageFile &&
            picture->pixels.size() != static_cast<size_t>(picture->width) * picture->height)
            __builtin_trap();
    }
}

inline void Run(vq::engine::QilKind kind, const uint8_t* data, size_t size) {
    using namespace vq::engine;
    std::vector<uint8_t> bytes(data, data + size);
    std::unique_ptr<QilSource> index;
    if (kind == QilKind::Plain || kind == QilKind::Compressed) {
        if (size < 2) return;
        size_t split = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | data[1] << 8));
        index = QilSource::FromBytes(std::vector<uint8_t>(data + 2 + split, data + size));
        bytes.assign(data + 2, data + 2 + split);
    }
    ImageLibraryFile library;
    if (library.Open(kind, QilSource::FromBytes(std::move(bytes)), index.get(), nullptr))
        DecodeAll(library);
}

}  // namespace qilfuzz
