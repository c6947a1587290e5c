#!/usr/bin/env python3
"""Renders photos of tape reels with POV-Ray, as a phone shows them, each with its truth: the
reel's sizes as calipers give them, the camera, the depths of its parts and where each of its
three rims lies in the photo. A photo is rendered again only when its scene has changed.

    python3 bench/scenes/make_reel_renders.py --out DIR [--width 1600 --height 1200]
        [--cases reel01,reel07] [--threads 1] [--overlay]
"""

import argparse
import hashlib
import json
import os
import pathlib
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ beside the sources in the repository

from PIL import Image, ImageDraw

from reel_camera import Camera, horizontal_fov_deg
from reel_cases import FOCAL_35MM, reel_cases
from reel_label import write_label_png
from reel_scene import scene_text

RIM_POINTS = 72
JPEG_QUALITY = 90
POVRAY_OPTIONS = ["+A0.3", "+AM2", "+R2", "-D", "-V", "+FN", "-GA"]
EXIF_IFD = 0x8769
FOCAL_LENGTH_IN_35MM_FILM = 0xA405
MODEL = 0x0110


def default_out():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "korlavo-reel-renders")


def camera_for(case, width, height):
    target = (case.target_offset_mm[0], case.near_flange_face, case.target_offset_mm[1])
    return Camera(FOCAL_35MM, width, height, target, case.distance_mm, case.tilt_deg,
                  case.azimuth_deg, case.roll_deg)


def rims(case, camera):
    def rim(what, diameter, height):
        return {"circle": what, "diameter_mm": diameter,
                "in_front_of_flange_face_mm": round(height - case.near_flange_face, 4),
                "points": [[round(x, 3), round(y, 3)]
                           for x, y in camera.circle(diameter / 2, height, RIM_POINTS)]}
    return {
        "flange": rim("the near flange's outer edge, on its outer face", case.flange_mm,
                      case.near_flange_face),
        "roll": rim("the tape's outer edge, on the tape's face nearest the camera", case.roll_mm,
                    case.tape_face),
        "hub": rim("the hub's barrel edge at its proud end, where the chamfer begins",
                   case.hub_mm, case.hub_face - case.hub_chamfer_mm),
    }


def truth(case, camera, photo_name, scene_hash):
    return {
        "name": case.name,
        "photo": photo_name,
        "flange_mm": case.flange_mm,
        "hub_mm": case.hub_mm,
        "roll_mm": case.roll_mm,
        "p0": case.hub_mm,
        "p4": round((case.roll_mm - case.hub_mm) / 2, 4),
        "tape_width_mm": case.tape_width_mm,
        "tape": case.tape,
        "plastic": case.plastic,
        "hub_kind": case.hub_kind,
        "windows": case.windows,
        "label": case.label,
        "camera": {
            "focal_35mm": camera.focal_35mm,
            "horizontal_fov_deg": round(horizontal_fov_deg(camera.focal_35mm, camera.width,
                                                           camera.height), 4),
            "distance_mm": case.distance_mm,
            "tilt_deg": case.tilt_deg,
            "azimuth_deg": case.azimuth_deg,
            "roll_deg": case.roll_deg,
            "photo_width": camera.width,
            "photo_height": camera.height,
        },
        "depths_mm": {
            "flange_thickness": case.flange_thickness_mm,
            "flange_gap": case.gap_mm,
            "hub_proud": case.hub_proud_mm,
            "hub_chamfer": case.hub_chamfer_mm,
            "tape_face_behind_flange_face": round(case.near_flange_face - case.tape_face, 4),
        },
        "projection": "the pinhole camera POV-Ray traces with, geometric: no refraction through "
                      "clear or tinted flanges; pixel (0, 0)'s centre is at 0, 0",
        "rims": rims(case, camera),
        "scene_sha256": scene_hash,
    }


def photo_exif():
    exif = Image.Exif()
    exif[MODEL] = "Korlavo reel render"
    # Set as a whole: an IFD fetched from a new Exif with get_ifd is not written.
    exif[EXIF_IFD] = {FOCAL_LENGTH_IN_35MM_FILM: FOCAL_35MM}
    return exif


def write_jpeg(png_path, jpeg_path):
    exif = photo_exif()
    with Image.open(png_path) as image:
        image.convert("RGB").save(jpeg_path, "JPEG", quality=JPEG_QUALITY, exif=exif)


def write_overlay(jpeg_path, case_truth, overlay_path):
    with Image.open(jpeg_path) as image:
        draw = ImageDraw.Draw(image)
        for colour, rim in zip(["red", "lime", "cyan"], ["flange", "roll", "hub"]):
            for x, y in case_truth["rims"][rim]["points"]:
                draw.ellipse([x - 1.5, y - 1.5, x + 1.5, y + 1.5], outline=colour)
        image.save(overlay_path)


def render(case, out, width, height, threads, overlay):
    camera = camera_for(case, width, height)
    photo = out / (case.name + ".jpg")
    truth_path = out / (case.name + ".json")
    with tempfile.TemporaryDirectory(prefix="reel-render-") as work:
        work = pathlib.Path(work)
        write_label_png(work / "label.png", case.seed)
        scene = scene_text(case, camera, "label.png")
        digest = hashlib.sha256()
        # What the photo's file holds besides the scene: its size, the renderer's options, the
        # JPEG's quality and EXIF.
        for part in (scene.encode(), (work / "label.png").read_bytes(),
                     " ".join(POVRAY_OPTIONS + [str(width), str(height)]).encode(),
                     str(JPEG_QUALITY).encode(), photo_exif().tobytes()):
            digest.update(part)
        scene_hash = digest.hexdigest()
        old = json.loads(truth_path.read_text()) if truth_path.exists() else {}
        rendered = False
        if old.get("scene_sha256") != scene_hash or not photo.exists():
            (work / "scene.pov").write_text(scene)
            subprocess.run(["nice", "-n", "10", "povray", "+Iscene.pov", "+Orender.png",
                            "+W%d" % width, "+H%d" % height, "+WT%d" % threads]
                           + POVRAY_OPTIONS, cwd=work, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            write_jpeg(work / "render.png", photo)
            rendered = True
    case_truth = truth(case, camera, photo.name, scene_hash)
    truth_path.write_text(json.dumps(case_truth, indent=1) + "\n")
    if overlay:
        write_overlay(photo, case_truth, out / (case.name + "-rims.png"))
    return rendered


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out())
    parser.add_argument("--width", type=int, default=1600)
    parser.add_argument("--height", type=int, default=1200)
    parser.add_argument("--cases", help="names separated by commas; all when not given")
    parser.add_argument("--threads", type=int, default=1, choices=[1, 2])
    parser.add_argument("--overlay", action="store_true",
                        help="also write each photo with its rims' projected points drawn")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    cases = reel_cases()
    if args.cases:
        wanted = set(args.cases.split(","))
        unknown = wanted - {case.name for case in cases}
        if unknown:
            sys.exit("unknown cases: " + ", ".join(sorted(unknown)))
        cases = [case for case in cases if case.name in wanted]
    for case in cases:
        rendered = render(case, out, args.width, args.height, args.threads, args.overlay)
        print("%s %s" % (case.name, "rendered" if rendered else "unchanged"), flush=True)


if __name__ == "__main__":
    main()
