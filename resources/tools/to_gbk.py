#!/usr/bin/env python3
"""Writes a delivered page in GBK with CR LF line ends from its UTF-8 source:
to_gbk.py SOURCE OUTPUT. A character GBK cannot hold is an error."""
import sys


def main():
    src, out = sys.argv[1], sys.argv[2]
    with open(src, encoding="utf-8") as f:
        text = f.read().replace("\r\n", "\n").replace("\n", "\r\n")
    data = text.encode("gbk")  # raises on a character outside GBK
    with open(out + ".tmp", "wb") as f:
        f.write(data)
    import os
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
