// Windows code page 1251 (Cyrillic): conversion to and from Unicode, and the
// case folding used when combo-box entries are compared without regard to case.
//
// Texts inside the program are code-page-1251 bytes held in std::string; these
// functions are the only place where Unicode text enters or leaves that form.
#pragma once

#include <string>
#include <string_view>

namespace quandel {

// UTF-8 -> code page 1251. A code point that the code page cannot represent
// becomes '?'. Malformed UTF-8 never fails: every maximal ill-formed
// subsequence (a stray continuation byte, an invalid lead byte, a sequence cut
// short, an overlong form, an encoded surrogate, a value above U+10FFFF)
// becomes one '?', and decoding resumes at the next byte that could start a
// character. A NUL byte is kept as NUL.
std::string Cp1251(std::string_view utf8);

// Code page 1251 -> UTF-8. Every byte maps to exactly one code point. The
// only byte the code page leaves unassigned, 0x98, becomes U+FFFD (the
// replacement character), so it is visible rather than silently dropped.
std::string Cp1251ToUtf8(std::string_view bytes);

// Text the user saw or typed (UTF-8) back to code page 1251: as Cp1251,
// except that U+FFFD, the character every view of this program shows for the
// unassigned byte 0x98, becomes 0x98 again. So a text shown and read back is
// the bytes it was made from, in the window and the command line alike.
std::string ShownToCp1251(std::string_view utf8);

// UTF-16 code units -> code page 1251. A surrogate pair (any character
// outside the basic plane) becomes one '?'; a lone surrogate becomes '?';
// any other unit without a code-page form becomes '?'.
std::string Utf16ToCp1251(std::u16string_view units);

// Appends the UTF-8 form of the code point `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// The Unicode code point of one code-page byte; 0x98 gives U+FFFD.
char32_t Cp1251ToCodePoint(unsigned char b);

// The byte (0 to 255) that represents cp in code page 1251, or -1 if none.
int CodePointToCp1251(char32_t cp);

// Lower-case form of one byte: Latin A-Z -> a-z and every Cyrillic capital
// of the code page -> its small letter. All other bytes are returned as they
// are.
unsigned char FoldCaseCp1251(unsigned char b);

// The folded form of a whole text: comparing two folded texts bytewise orders them as CompareNoCaseCp1251.
std::string FoldCaseCp1251(std::string_view text);

// Compares the folded bytes as unsigned values, lexicographically; a proper
// prefix orders first. Returns <0, 0 or >0.
int CompareNoCaseCp1251(std::string_view a, std::string_view b);

// True when text begins with prefix, folded byte for folded byte. The empty
// prefix matches every text.
bool StartsWithNoCaseCp1251(std::string_view text, std::string_view prefix);

}  // namespace quandel
