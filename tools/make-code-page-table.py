#!/usr/bin/env python3
"""Writes src/platform/CodePage932Table.cpp from glibc's CP932 converter, so every system
converts code page 932 exactly as the program did on Linux. Run it on a glibc system:
    tools/make-code-page-table.py > src/platform/CodePage932Table.cpp
"""
import ctypes
import ctypes.util

libc = ctypes.CDLL(ctypes.util.find_library('c'), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.POINTER(ctypes.c_char_p),
                                            ctypes.POINTER(ctypes.c_size_t)] * 2


def convert(cd, data):
    """The whole of `data` converted, or None where the converter refuses any of it."""
    libc.iconv(cd, None, None, None, None)
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(16)
    inp, inl = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(len(data))
    outp, outl = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    result = libc.iconv(cd, ctypes.byref(inp), ctypes.byref(inl), ctypes.byref(outp),
                        ctypes.byref(outl))
    if result == ctypes.c_size_t(-1).value or inl.value:
        return None
    return target.raw[:16 - outl.value]


decoder = libc.iconv_open(b'UTF-16LE', b'CP932')
encoder = libc.iconv_open(b'CP932', b'UTF-16LE')
UNMAPPED = 0xFFFF
LEADS = list(range(0x81, 0xA0)) + list(range(0xE0, 0xFD))
TRAILS = range(0x40, 0xFD)


def character(data):
    units = convert(decoder, data)
    return int.from_bytes(units, 'little') if units and len(units) == 2 else UNMAPPED


def rows(values, per_line=12):
    for start in range(0, len(values), per_line):
        yield '    ' + ' '.join(values[start:start + per_line])


singles = [character(bytes([byte])) for byte in range(256)]
doubles = [character(bytes([lead, trail])) for lead in LEADS for trail in TRAILS]
encodings = []
for code in range(0x10000):
    if 0xD800 <= code <= 0xDFFF:
        continue
    ansi = convert(encoder, code.to_bytes(2, 'little'))
    if ansi:
        encodings.append((code, int.from_bytes(ansi, 'big')))

print('// Code page 932 as glibc converts it; written by tools/make-code-page-table.py.')
print('// clang-format off')
print('#include "CodePage932Table.h"\n')
print('const char16_t kCp932SingleBytes[256] = {')
print('\n'.join(rows([f'0x{value:04X},' for value in singles])))
print('};\n')
print(f'const char16_t kCp932DoubleBytes[{len(LEADS)} * {len(TRAILS)}] = {{')
print('\n'.join(rows([f'0x{value:04X},' for value in doubles])))
print('};\n')
print(f'const Cp932Encoding kCp932Encodings[{len(encodings)}] = {{')
print('\n'.join(rows([f'{{0x{code:04X}, 0x{ansi:04X}}},' for code, ansi in encodings], 6)))
print('};')
