// Fuzzes the reader of compressed image libraries.
#include "QilFuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qilfuzz::Run(vq::engine::QilKind::Compressed, data, size);
    return 0;
}
