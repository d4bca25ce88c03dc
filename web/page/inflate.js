// The bytes of a gzip member (RFC 1952: a header, deflated data as RFC
// 1951 gives it, the CRC and the length), for browsers without
// DecompressionStream (Firefox before 113, Safari before 16.4), which open
// the page's module with it. Plain and small rather than quick: it runs
// once, on about 100 KB. The CRC goes unchecked (the bytes come from the
// page itself, and WebAssembly checks its module); a truncated or
// malformed member throws.
// eslint-disable-next-line no-unused-vars
function inflateGzip(data) {
  if (data[0] !== 0x1f || data[1] !== 0x8b || data[2] !== 8)
    throw new Error('not gzip');
  const flags = data[3];
  let pos = 10;
  if (flags & 4)
    pos += 2 + (data[10] | (data[11] << 8));
  if (flags & 8)
    while (data[pos++]);
  if (flags & 16)
    while (data[pos++]);
  if (flags & 2)
    pos += 2;
  const end = data.length;
  const out = new Uint8Array((data[end - 4] | (data[end - 3] << 8) | (data[end - 2] << 16) | (data[end - 1] << 24)) >>> 0);
  let n = 0;

  // Bits least significant first; whole bytes fetched only as needed, so
  // that fewer than 8 are held at a block's end.
  let held = 0;
  let count = 0;
  const bits = (k) => {
    while (count < k) {
      if (pos >= end)
        throw new Error('gzip data cut short');
      held |= data[pos++] << count;
      count += 8;
    }
    const value = held & ((1 << k) - 1);
    held >>>= k;
    count -= k;
    return value;
  };
  // A canonical Huffman code from its code lengths: how many codes of each
  // length, and the symbols in code order.
  const code = (lengths) => {
    const counts = new Uint16Array(16);
    const offsets = new Uint16Array(16);
    const symbols = new Uint16Array(lengths.length);
    for (const length of lengths)
      counts[length]++;
    counts[0] = 0;
    for (let length = 1; length < 16; ++length)
      offsets[length] = offsets[length - 1] + counts[length - 1];
    lengths.forEach((length, symbol) => {
      if (length)
        symbols[offsets[length]++] = symbol;
    });
    return { counts, symbols };
  };
  const decode = ({ counts, symbols }) => {
    let value = 0;
    let first = 0;
    let index = 0;
    for (let length = 1; length < 16; ++length) {
      value |= bits(1);
      const many = counts[length];
      if (value - first < many)
        return symbols[index + value - first];
      index += many;
      first = (first + many) << 1;
      value <<= 1;
    }
    throw new Error('gzip data malformed');
  };
  const LengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131,
                      163, 195, 227, 258];
  const LengthExtra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const DistanceBase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
                        2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const DistanceExtra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12,
                         13, 13];
  const LengthsOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

  let last = 0;
  while (!last) {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      // Stored: the bits held dropped, the length and its complement, the bytes.
      held = 0;
      count = 0;
      const length = data[pos] | (data[pos + 1] << 8);
      pos += 4;
      if (pos + length > end || n + length > out.length)
        throw new Error('gzip data malformed');
      out.set(data.subarray(pos, pos + length), n);
      n += length;
      pos += length;
      continue;
    }
    let literals;
    let distances;
    if (type === 1) {
      const lengths = new Uint8Array(288 + 30);
      lengths.fill(8, 0, 144).fill(9, 144, 256).fill(7, 256, 280).fill(8, 280, 288).fill(5, 288);
      literals = code(lengths.subarray(0, 288));
      distances = code(lengths.subarray(288));
    } else if (type === 2) {
      const literalCount = bits(5) + 257;
      const distanceCount = bits(5) + 1;
      const lengthCount = bits(4) + 4;
      const codeLengths = new Uint8Array(19);
      for (let i = 0; i < lengthCount; ++i)
        codeLengths[LengthsOrder[i]] = bits(3);
      const lengthCode = code(codeLengths);
      const lengths = new Uint8Array(literalCount + distanceCount);
      for (let i = 0; i < lengths.length;) {
        const symbol = decode(lengthCode);
        if (symbol < 16) {
          lengths[i++] = symbol;
          continue;
        }
        let repeat;
        let value = 0;
        if (symbol === 16) {
          if (!i)
            throw new Error('gzip data malformed');
          value = lengths[i - 1];
          repeat = 3 + bits(2);
        } else {
          repeat = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
        }
        if (i + repeat > lengths.length)
          throw new Error('gzip data malformed');
        lengths.fill(value, i, i + repeat);
        i += repeat;
      }
      literals = code(lengths.subarray(0, literalCount));
      distances = code(lengths.subarray(literalCount));
    } else {
      throw new Error('gzip data malformed');
    }
    for (;;) {
      const symbol = decode(literals);
      if (symbol < 256) {
        if (n >= out.length)
          throw new Error('gzip data malformed');
        out[n++] = symbol;
        continue;
      }
      if (symbol === 256)
        break;
      const at = symbol - 257;
      if (at >= 29)
        throw new Error('gzip data malformed');
      const length = LengthBase[at] + bits(LengthExtra[at]);
      const which = decode(distances);
      if (which >= 30)
        throw new Error('gzip data malformed');
      const distance = DistanceBase[which] + bits(DistanceExtra[which]);
      if (distance > n || n + length > out.length)
        throw new Error('gzip data malformed');
      for (let k = 0; k < length; ++k, ++n)
        out[n] = out[n - distance];
    }
  }
  if (n !== out.length)
    throw new Error('gzip data cut short');
  return out;
}
