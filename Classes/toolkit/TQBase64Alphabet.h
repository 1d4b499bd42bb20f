#pragma once
// The order of the 64 Base64 symbols that the game and its service agree on. The game service decodes the
// package names we send with this same table, so both sides include this one header and nothing else
// defines the order.

/// Symbol for each 6-bit value: a fixed permutation of A-Z, a-z, 0-9, '+' and '/'. '=' is only padding.
inline constexpr char TQBase64Alphabet[65] = "MBX07l1i/3WgIPOnoVJ9v5DSs84reQRLfFKjywkqAcaduCmYGNEZ+h6TbHzx2tpU";
