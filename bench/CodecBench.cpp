// Body encode and decode throughput beside memcpy of the same bytes: the ratio of the bytes-per-second
// figures tells what the six-bit code costs over a plain copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/BodyCodec.h"

using namespace vq;

namespace {

std::vector<uint8_t> Record(size_t size) {
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + 7);
    return bytes;
}

void EncodeBody(benchmark::State& state) {
    const std::vector<uint8_t> record = Record(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string code = EncodeBodyBytes(record);
        benchmark::DoNotOptimize(code.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void DecodeBody(benchmark::State& state) {
    std::vector<uint8_t> record = Record(static_cast<size_t>(state.range(0)));
    const std::string code = EncodeBodyBytes(record);
    for (auto _ : state) {
        DecodeBodyBytes(code, record);
        benchmark::DoNotOptimize(record.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void MemcpyPeer(benchmark::State& state) {
    const std::vector<uint8_t> source = Record(static_cast<size_t>(state.range(0)));
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// An item message, a whole client item and the largest record that fits the body capacity.
BENCHMARK(EncodeBody)->Arg(88)->Arg(396)->Arg(14997);
BENCHMARK(DecodeBody)->Arg(88)->Arg(396)->Arg(14997);
BENCHMARK(MemcpyPeer)->Arg(88)->Arg(396)->Arg(14997);

}  // namespace

BENCHMARK_MAIN();
