// Terminal input to keys. Whatever the bytes, and however a read splits them, the keys are
// the same: the first byte chooses where the input is split. Every key is one character or
// NUL and a scan code, and nothing stays held back once the escape delay has passed.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/key_decoder.h"

namespace {

std::vector<std::string> decode(std::string_view input, std::size_t chunk) {
    osv::KeyDecoder decoder;
    std::vector<std::string> keys;
    for (std::size_t at = 0; at < input.size(); at += chunk)
        for (auto& k : decoder.feed(input.substr(at, chunk))) keys.push_back(std::move(k));
    for (auto& k : decoder.flush()) keys.push_back(std::move(k));
    if (decoder.hasPending()) std::abort();
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = 1 + data[0] % 8;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto whole = decode(input, input.size() + 1);
    for (const auto& k : whole)
        if (k.empty() || k.size() > 2 || (k.size() == 2 && k[0] != '\0')) std::abort();
    if (decode(input, chunk) != whole) std::abort();
    return 0;
}
