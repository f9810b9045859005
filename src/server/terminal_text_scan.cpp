/*
 * Finds the end of a clean run by testing sixteen bytes per step where SSE2 is available, then one
 * at a time for the tail. Both ways have to pick out the same bytes: a change to the single-byte
 * rule belongs in the vector comparisons too.
 */
#include "server/terminal_text_scan.h"

#include <bit>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define HARBRIX_SCAN_SIXTEEN_AT_ONCE 1
#endif

bool mayStartSomethingLeftOut(unsigned char c)
{
    // A lead byte is only a suspicion: "©" is C2 A9 and "€" is E2 82 AC, so both end a run
    // although neither is a control.
    const bool control = c < 0x20 && c != '\t' && c != '\n' && c != '\r';
    return control || c == 0x7f || c == 0xc2 || c == 0xe2;
}

std::size_t cleanTextLength(std::string_view text)
{
    std::size_t at = 0;
#ifdef HARBRIX_SCAN_SIXTEEN_AT_ONCE
    const __m128i lastControl = _mm_set1_epi8(0x1f);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i del = _mm_set1_epi8(0x7f);
    const __m128i c1Lead = _mm_set1_epi8(static_cast<char>(0xc2));
    const __m128i bidiLead = _mm_set1_epi8(static_cast<char>(0xe2));
    for (; at + 16 <= text.size(); at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
        // Unsigned "at most 0x1f": the smaller of the byte and 0x1f is the byte itself.
        const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        const __m128i kept = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, tab), _mm_cmpeq_epi8(bytes, lineFeed)),
                                          _mm_cmpeq_epi8(bytes, carriageReturn));
        const __m128i leads = _mm_or_si128(_mm_cmpeq_epi8(bytes, c1Lead), _mm_cmpeq_epi8(bytes, bidiLead));
        const __m128i found =
            _mm_or_si128(_mm_andnot_si128(kept, controls), _mm_or_si128(_mm_cmpeq_epi8(bytes, del), leads));
        // Bit n of the mask stands for byte n of the block, so the lowest set bit is the earliest
        // find: with `at` 16 and ESC as the block's third byte, the mask ends in 100 and the
        // result is 18.
        if (const int mask = _mm_movemask_epi8(found); mask != 0)
            return at + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (at < text.size() && !mayStartSomethingLeftOut(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}
