#!/usr/bin/env python3
"""Writes the seed archives of the ZIP fuzz target into fuzz/zip_archive/.

Stored, deflate and bzip2 archives come from zipfile; the Zstandard entry and
the data-descriptor layout are assembled by hand (zipfile writes neither on
request), compressing with the zstd command-line tool.
"""
import io
import os
import struct
import subprocess
import zipfile
import zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz", "zip_archive")
XML = b'<?xml version="1.0"?>\r\n<sst count="1"><si><t>Anna</t></si></sst>'


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def with_zipfile(method, **options):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression=method) as archive:
        archive.writestr("[Content_Types].xml", b"<Types/>")
        archive.writestr("xl/sharedStrings.xml", XML)
        with archive.open("xl/big.xml", "w", **options) as entry:
            entry.write(XML * 20)
    return buffer.getvalue()


def hand_built(name, method, compressed, content, descriptor):
    crc = zlib.crc32(content)
    flags = 0x0808 if descriptor else 0x0800
    local_sizes = (0, 0, 0) if descriptor else (crc, len(compressed), len(content))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 63, flags, method, 0, 0, *local_sizes, len(name), 0)
    body = local + name + compressed
    if descriptor:
        body += struct.pack("<IIII", 0x08074B50, crc, len(compressed), len(content))
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 63, 63, flags, method, 0, 0, crc,
                          len(compressed), len(content), len(name), 0, 0, 0, 0, 0, 0) + name
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(body), 0)
    return body + central + end


def main():
    os.makedirs(HERE, exist_ok=True)
    write("stored.zip", with_zipfile(zipfile.ZIP_STORED))
    write("deflate.zip", with_zipfile(zipfile.ZIP_DEFLATED))
    write("bzip2.zip", with_zipfile(zipfile.ZIP_BZIP2))
    write("zip64.zip", with_zipfile(zipfile.ZIP_DEFLATED, force_zip64=True))
    zstd = subprocess.run(["zstd", "-q", "-c", "-19"], input=XML, stdout=subprocess.PIPE, check=True).stdout
    write("zstd.zip", hand_built(b"xl/sharedStrings.xml", 93, zstd, XML, descriptor=False))
    raw = zlib.compressobj(9, zlib.DEFLATED, -15)
    deflated = raw.compress(XML) + raw.flush()
    write("descriptor.zip", hand_built(b"xl/workbook.xml", 8, deflated, XML, descriptor=True))


if __name__ == "__main__":
    main()
