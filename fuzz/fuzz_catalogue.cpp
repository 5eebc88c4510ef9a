// The reader of compiled message catalogues, the one file zonecode reads on
// Windows before its arguments: a file that is cut, damaged or made by hand
// must be refused or read, never read outside its bytes (the sanitizers see
// that), and what it answers must be UTF-8 text that ends within the file.
// The messages looked up are a few fixed ones and every NUL-ended string of
// the input itself, which msgfmt's files hold the messages as.

#include "MessageCatalogue.h"
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void checkAnswer(const char *answer, const std::string &bytes, const MessageCatalogue &catalogue)
{
    if (!answer)
        return;
    const std::size_t length = std::strlen(answer);
    const auto *p = reinterpret_cast<const unsigned char *>(answer);
    const auto *const end = p + length;
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        if (sequence.kind != Utf8Sequence::Character) {
            std::fprintf(stderr, "a translation of %zu bytes that is no UTF-8\n", length);
            std::abort();
        }
        p += sequence.length;
    }
    if (length == 0 || length > bytes.size() || catalogue.empty()) {
        std::fprintf(stderr, "an answer of %zu bytes from a file of %zu\n", length, bytes.size());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    MessageCatalogue catalogue;
    if (!catalogue.load(bytes))
        return 0;
    for (const char *english : {"", "zone", "character", "%s finding"}) {
        checkAnswer(catalogue.find(english), bytes, catalogue);
        for (const std::uint64_t n : {0, 1, 2})
            checkAnswer(catalogue.findPlural(english, n), bytes, catalogue);
    }
    for (std::size_t at = 0; at < size;) {
        const std::size_t end = std::min(bytes.find('\0', at), size);
        const std::string_view english = std::string_view(bytes).substr(at, end - at);
        checkAnswer(catalogue.find(english), bytes, catalogue);
        checkAnswer(catalogue.findPlural(english, 2), bytes, catalogue);
        at = end + 1;
    }
    return 0;
}
