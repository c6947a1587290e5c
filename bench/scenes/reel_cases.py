"""The fixed set of reel cases the 3D photos show, drawn from one seed so that each kind of
flange, hub, tape and camera appears, and the heights of a case's parts above the bench."""

import dataclasses
import math
import random

from reel_camera import horizontal_fov_deg

PLASTICS = ["clear", "tinted-blue", "opaque-black", "tinted-grey", "opaque-white", "clear"]
HUBS = ["plain", "pockets", "clear"]
TAPE_WIDTHS_MM = [8, 12, 16]
# How far the tape fills the room between hub and rim: None for nearly empty (2 mm of tape).
FILLS = [None, 0.15, 0.35, 0.55, 0.75, 0.9, 1.0]
PHOTO_ASPECT = 4 / 3
FOCAL_35MM = 26
CLEARANCE_MM = 0.5  # between the tape's edges and the flanges


@dataclasses.dataclass
class ReelCase:
    name: str
    flange_mm: float
    hub_mm: float
    roll_mm: float
    tape_width_mm: float
    tape: str  # "black-carrier" or "white-paper"
    plastic: str
    hub_kind: str
    flange_thickness_mm: float
    hub_proud_mm: float
    hub_chamfer_mm: float
    label: bool
    spokes: int
    tilt_deg: float
    azimuth_deg: float
    roll_deg: float
    distance_mm: float
    target_offset_mm: tuple
    light_azimuth_deg: float
    seed: int

    @property
    def gap_mm(self):
        return self.tape_width_mm + CLEARANCE_MM

    # The reel rests on its hub's far end, which stands as proud of the far flange as the near
    # end does of the near one.
    @property
    def far_flange_bottom(self):
        return self.hub_proud_mm

    @property
    def near_flange_inner(self):
        return self.hub_proud_mm + self.flange_thickness_mm + self.gap_mm

    @property
    def near_flange_face(self):
        return self.near_flange_inner + self.flange_thickness_mm

    @property
    def hub_face(self):
        return self.near_flange_face + self.hub_proud_mm

    @property
    def tape_face(self):
        return self.near_flange_inner - CLEARANCE_MM / 2

    @property
    def tape_bottom(self):
        return self.tape_face - self.tape_width_mm

    @property
    def windows(self):
        return self.plastic.startswith("opaque")


def _roll_mm(flange_mm, hub_mm, fill, rng):
    if fill is None:
        return hub_mm + 2 * 2.0
    full = flange_mm * rng.uniform(0.955, 0.975)  # a full roll stays a few % inside the rim
    return round(hub_mm + fill * (full - hub_mm), 2)


def _distance_mm(flange_mm, rng):
    """25 to 50 cm, with the reel 55 to 85 % of the photo's height."""
    vertical_fov = math.radians(horizontal_fov_deg(FOCAL_35MM, 4, 3)) / PHOTO_ASPECT
    height_at_1mm = 2 * math.tan(vertical_fov / 2)  # approximately, for the range only
    nearest = max(250, flange_mm / (0.85 * height_at_1mm))
    farthest = min(500, flange_mm / (0.55 * height_at_1mm))
    return round(rng.uniform(nearest, max(nearest, farthest)), 1)


def reel_cases(seed=2026, count=24):
    rng = random.Random(seed)
    tilts = [round(25 * i / (count - 1), 1) for i in range(count)]
    rng.shuffle(tilts)
    fills = [FILLS[i % len(FILLS)] for i in range(count)]
    rng.shuffle(fills)
    widths = [TAPE_WIDTHS_MM[i % len(TAPE_WIDTHS_MM)] for i in range(count)]
    rng.shuffle(widths)
    cases = []
    for i in range(count):
        large = i % 3 == 2
        flange_mm = 330.0 if large else 178.0
        hub_mm = float(rng.choice([80, 90, 100] if large else [50, 56, 60, 62, 70, 80]))
        thickness = 1.6 if i % 4 == 0 else round(rng.uniform(1.2, 2.0), 1)
        cases.append(ReelCase(
            name="reel%02d" % (i + 1),
            flange_mm=flange_mm,
            hub_mm=hub_mm,
            roll_mm=_roll_mm(flange_mm, hub_mm, fills[i], rng),
            tape_width_mm=widths[i],
            tape=rng.choice(["black-carrier", "black-carrier", "white-paper"]),
            plastic=PLASTICS[i % len(PLASTICS)],
            hub_kind=HUBS[(i // 2) % len(HUBS)],
            flange_thickness_mm=thickness,
            hub_proud_mm=round(rng.uniform(0.5, 1.5), 2),
            hub_chamfer_mm=round(rng.uniform(0.2, 0.4), 2),
            label=rng.random() < 0.7,
            spokes=rng.choice([3, 4, 5, 6]),
            tilt_deg=tilts[i],
            azimuth_deg=round(rng.uniform(0, 360), 1),
            roll_deg=round(rng.uniform(-4, 4), 1),
            distance_mm=_distance_mm(flange_mm, rng),
            target_offset_mm=(round(rng.uniform(-0.06, 0.06) * flange_mm, 1),
                              round(rng.uniform(-0.06, 0.06) * flange_mm, 1)),
            light_azimuth_deg=round(rng.uniform(0, 360), 1),
            seed=rng.randrange(1 << 30),
        ))
    return cases
