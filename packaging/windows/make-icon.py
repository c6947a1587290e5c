#!/usr/bin/python3
"""Writes a Windows icon file holding each XPM picture given, at its own size (with Debian's
Pillow, python3-pil).

Usage: make-icon.py OUT.ico PICTURE.xpm...
"""
import sys

from PIL import Image

out, *pictures = sys.argv[1:]
images = sorted((Image.open(p).convert("RGBA") for p in pictures), key=lambda i: i.width)
images[-1].save(out, format="ICO", sizes=[i.size for i in images], append_images=images[:-1])
