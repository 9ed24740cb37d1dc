#pragma once

// Whether a code point can be part of a script function's name: a letter, a
// non-spacing mark, a decimal digit or connector punctuation such as "_", in
// the Unicode sense. Text is matched in 16-bit units, so code points beyond
// the Basic Multilingual Plane (stored as surrogate pairs) never are.
bool IsWordCharacter(char32_t c);
