// Fuzzes the reader of picture-file image libraries.
#include "QilFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qilfuzz::Run(vq::engine::QilKind::PictureFile, data, size);
    return 0;
}
