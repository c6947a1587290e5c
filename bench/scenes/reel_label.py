"""The printed label stuck on a reel's flange: part number, quantity and a bar code, drawn with
PIL into a PNG that the scene maps onto a thin box."""

import random

from PIL import Image, ImageDraw


def write_label_png(path, seed):
    rng = random.Random(seed)
    label = Image.new("RGB", (240, 96), (246, 244, 236))
    draw = ImageDraw.Draw(label)
    part = "RC0603FR-07%dK%dL" % (rng.randrange(1, 99), rng.randrange(10))
    draw.text((8, 6), "P/N " + part, fill=(20, 20, 20))
    draw.text((8, 20), "QTY %d   D/C %d" % (rng.choice([3000, 4000, 5000, 10000]),
                                           rng.randrange(2001, 2452)), fill=(20, 20, 20))
    draw.text((8, 34), "LOT %08d" % rng.randrange(10 ** 8), fill=(20, 20, 20))
    x = 8
    while x < 228:
        bar = rng.choice([1, 1, 2, 3])
        draw.rectangle([x, 54, x + bar - 1, 88], fill=(15, 15, 15))
        x += bar + rng.choice([1, 2, 2, 3])
    label.resize((480, 192), Image.NEAREST).save(path)
