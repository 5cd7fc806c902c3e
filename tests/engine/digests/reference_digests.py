#!/usr/bin/env python3
"""Independent references for the digest fixtures that no library here provides: Keccak with
the submission padding (and Keccak-288) and Tiger2. Written from the papers, checked against
python3 hashlib (SHA-3, SHAKE), the Keccak team's Keccak-256 answers and the Tiger authors'
test set, then used to print the fixture digests in the tests."""
import hashlib

MASK = (1 << 64) - 1


def rol(v, n):
    n %= 64
    return ((v << n) | (v >> (64 - n))) & MASK if n else v


# ---- Keccak-f[1600] (FIPS 202, section 3) ----

def lfsr_bit(t):
    r = 1
    for _ in range(t % 255):
        r <<= 1
        if r & 0x100:
            r ^= 0x171
    return r & 1


ROUND_CONSTANTS = [sum(lfsr_bit(j + 7 * ir) << ((1 << j) - 1) for j in range(7)) for ir in range(24)]
ROTATIONS = [[0] * 5 for _ in range(5)]
_x, _y = 1, 0
for _t in range(24):
    ROTATIONS[_x][_y] = (_t + 1) * (_t + 2) // 2
    _x, _y = _y, (2 * _x + 3 * _y) % 5


def keccak_f(a):
    for rc in ROUND_CONSTANTS:
        c = [a[x][0] ^ a[x][1] ^ a[x][2] ^ a[x][3] ^ a[x][4] for x in range(5)]
        d = [c[(x - 1) % 5] ^ rol(c[(x + 1) % 5], 1) for x in range(5)]
        a = [[a[x][y] ^ d[x] for y in range(5)] for x in range(5)]
        b = [[0] * 5 for _ in range(5)]
        for x in range(5):
            for y in range(5):
                b[y][(2 * x + 3 * y) % 5] = rol(a[x][y], ROTATIONS[x][y])
        a = [[b[x][y] ^ (~b[(x + 1) % 5][y] & b[(x + 2) % 5][y]) for y in range(5)] for x in range(5)]
        a[0][0] ^= rc
    return a


def sponge(message, rate, domain_byte, output_bytes):
    a = [[0] * 5 for _ in range(5)]
    padded = bytearray(message) + bytes([domain_byte])
    padded += bytes(-len(padded) % rate)
    padded[-1] |= 0x80
    for offset in range(0, len(padded), rate):
        for i in range(rate // 8):
            a[i % 5][i // 5] ^= int.from_bytes(padded[offset + 8 * i:offset + 8 * i + 8], 'little')
        a = keccak_f(a)
    out = b''
    while len(out) < output_bytes:
        out += b''.join(a[i % 5][i // 5].to_bytes(8, 'little') for i in range(rate // 8))
        a = keccak_f(a)
    return out[:output_bytes]


# ---- Tiger (Anderson and Biham, 1996) ----

TIGER_IV = [0x0123456789ABCDEF, 0xFEDCBA9876543210, 0xF096A5B4C3B2E187]


def tiger_compress(block, state, t):
    x = [int.from_bytes(block[8 * i:8 * i + 8], 'little') for i in range(8)]

    def round_(a, b, c, xi, mul):
        c ^= xi
        a = (a - (t[0][c & 255] ^ t[1][(c >> 16) & 255] ^ t[2][(c >> 32) & 255] ^ t[3][(c >> 48) & 255])) & MASK
        b = (b + (t[3][(c >> 8) & 255] ^ t[2][(c >> 24) & 255] ^ t[1][(c >> 40) & 255] ^ t[0][c >> 56])) & MASK
        return a, b * mul & MASK, c

    def pass_(a, b, c, mul):
        for i in range(0, 8, 3):
            a, b, c = round_(a, b, c, x[i], mul)
            if i + 1 < 8:
                b, c, a = round_(b, c, a, x[i + 1], mul)
            if i + 2 < 8:
                c, a, b = round_(c, a, b, x[i + 2], mul)
        return a, b, c

    def key_schedule():
        x[0] = (x[0] - (x[7] ^ 0xA5A5A5A5A5A5A5A5)) & MASK
        x[1] ^= x[0]
        x[2] = (x[2] + x[1]) & MASK
        x[3] = (x[3] - (x[2] ^ (~x[1] << 19) & MASK)) & MASK
        x[4] ^= x[3]
        x[5] = (x[5] + x[4]) & MASK
        x[6] = (x[6] - (x[5] ^ (~x[4] & MASK) >> 23)) & MASK
        x[7] ^= x[6]
        x[0] = (x[0] + x[7]) & MASK
        x[1] = (x[1] - (x[0] ^ (~x[7] << 19) & MASK)) & MASK
        x[2] ^= x[1]
        x[3] = (x[3] + x[2]) & MASK
        x[4] = (x[4] - (x[3] ^ (~x[2] & MASK) >> 23)) & MASK
        x[5] ^= x[4]
        x[6] = (x[6] + x[5]) & MASK
        x[7] = (x[7] - (x[6] ^ 0x0123456789ABCDEF)) & MASK

    a, b, c = state
    a, b, c = pass_(a, b, c, 5)
    key_schedule()
    c, a, b = pass_(c, a, b, 7)
    key_schedule()
    b, c, a = pass_(b, c, a, 9)
    return [a ^ state[0], (b - state[1]) & MASK, (c + state[2]) & MASK]


def tiger_sboxes():
    entries = [[i & 255] * 8 for i in range(1024)]

    def tables():
        return [[int.from_bytes(bytes(entries[256 * s + i]), 'little') for i in range(256)] for s in range(4)]

    seed = b"Tiger - A Fast New Hash Function, by Ross Anderson and Eli Biham"
    state, abc = list(TIGER_IV), 2
    for _ in range(5):
        for i in range(256):
            for box in range(0, 1024, 256):
                abc += 1
                if abc == 3:
                    abc = 0
                    state = tiger_compress(seed, state, tables())
                selector = state[abc].to_bytes(8, 'little')
                for col in range(8):
                    j = box + selector[col]
                    entries[box + i][col], entries[j][col] = entries[j][col], entries[box + i][col]
    return tables()


def tiger(message, pad_byte, t):
    padded = bytearray(message) + bytes([pad_byte])
    padded += bytes(-(len(padded) + 8) % 64) + (8 * len(message) & MASK).to_bytes(8, 'little')
    state = list(TIGER_IV)
    for offset in range(0, len(padded), 64):
        state = tiger_compress(padded[offset:offset + 64], state, t)
    return b''.join(v.to_bytes(8, 'little') for v in state)


def cycle(n):
    """The tests' CyclePattern: byte i is i mod 251."""
    return bytes(i % 251 for i in range(n))


def self_check(t):
    for rate, bits in ((144, 224), (136, 256), (104, 384), (72, 512)):
        for m in (b'', b'abc', cycle(rate + 1)):
            assert sponge(m, rate, 0x06, bits // 8) == hashlib.new(f'sha3_{bits}', m).digest()
    assert sponge(b'abc', 168, 0x1F, 400) == hashlib.shake_128(b'abc').digest(400)
    assert sponge(b'', 136, 0x01, 32).hex() == 'c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470'
    assert tiger(b'', 0x01, t).hex() == '3293ac630c13f0245f92bbb1766e16167a4e58492dde73f3'
    assert tiger(b'Tiger', 0x01, t).hex() == 'dd00230799f5009fec6debc838bb6a27df2b9d6f110c7937'


def main():
    t = tiger_sboxes()
    self_check(t)
    for rate, bits in ((144, 224), (136, 256), (128, 288), (104, 384), (72, 512)):
        for name, m in (('empty', b''), ('abc', b'abc'), (rate - 1, cycle(rate - 1)), (rate, cycle(rate)),
                        (rate + 1, cycle(rate + 1))):
            print(f'Keccak-{bits} {name}: {sponge(m, rate, 0x01, bits // 8).hex()}')
    fox = b'The quick brown fox jumps over the lazy dog'
    for name, m in (('empty', b''), ('fox', fox), (55, cycle(55)), (56, cycle(56)), (63, cycle(63)),
                    (64, cycle(64)), (65, cycle(65)), (1024, cycle(1024))):
        print(f'Tiger {name}: {tiger(m, 0x01, t).hex()}  Tiger2 {name}: {tiger(m, 0x80, t).hex()}')


if __name__ == '__main__':
    main()
