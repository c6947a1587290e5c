"""A phone's pinhole camera looking at a reel that lies on the bench, and the projection of
points into its photo exactly as POV-Ray traces them (POV-Ray's left-handed coordinates, y up,
millimetres)."""

import math

# The diagonal of the 36 x 24 mm frame that 35 mm-equivalent focal lengths refer to.
FRAME_DIAGONAL_MM = math.hypot(36, 24)


def _sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def _dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def _scale(a, s):
    return tuple(x * s for x in a)


def _add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _unit(a):
    return _scale(a, 1 / math.sqrt(_dot(a, a)))


def horizontal_fov_deg(focal_35mm, width, height):
    """The photo's diagonal spans the 35 mm frame's diagonal; its width the aspect's share."""
    aspect = width / height
    half_width = FRAME_DIAGONAL_MM / 2 * aspect / math.hypot(aspect, 1)
    return math.degrees(2 * math.atan(half_width / focal_35mm))


class Camera:
    """Placed `distance_mm` from `target`, its axis `tilt_deg` off the vertical towards
    `azimuth_deg`, turned by `roll_deg` about its axis."""

    def __init__(self, focal_35mm, width, height, target, distance_mm, tilt_deg, azimuth_deg,
                 roll_deg):
        self.focal_35mm = focal_35mm
        self.width, self.height = width, height
        self.aspect = width / height
        tilt, azimuth, roll = (math.radians(a) for a in (tilt_deg, azimuth_deg, roll_deg))
        away = (math.sin(tilt) * math.cos(azimuth), math.cos(tilt),
                math.sin(tilt) * math.sin(azimuth))
        self.location = _add(target, _scale(away, distance_mm))
        self.forward = _scale(away, -1)
        # The photo's top shows the bench beyond the reel, as a phone held over it does.
        beyond = (-math.cos(azimuth), 0.0, -math.sin(azimuth))
        up = _unit(_sub(beyond, _scale(self.forward, _dot(beyond, self.forward))))
        right = _cross(up, self.forward)  # left-handed, as POV-Ray's x, y, z
        self.right = _add(_scale(right, math.cos(roll)), _scale(up, math.sin(roll)))
        self.up = _add(_scale(right, -math.sin(roll)), _scale(up, math.cos(roll)))
        half_angle = math.radians(horizontal_fov_deg(focal_35mm, width, height)) / 2
        self.direction_length = self.aspect / 2 / math.tan(half_angle)

    def pov(self):
        v = lambda a: "<%.9f, %.9f, %.9f>" % a
        return ("camera {\n  perspective\n  location %s\n  right %s\n  up %s\n"
                "  direction %s\n}\n" % (v(self.location), v(_scale(self.right, self.aspect)),
                                         v(self.up), v(_scale(self.forward,
                                                              self.direction_length))))

    def project(self, point):
        """Photo pixels with pixel (0, 0)'s centre at 0, 0: POV-Ray traces pixel i through
        the image plane's (i + 0.5) / width."""
        d = _sub(point, self.location)
        depth = _dot(d, self.forward)
        x = _dot(d, self.right) / depth * self.direction_length / self.aspect
        y = _dot(d, self.up) / depth * self.direction_length
        return ((x + 0.5) * self.width - 0.5, (0.5 - y) * self.height - 0.5)

    def circle(self, radius_mm, height_mm, count):
        """`count` points round the reel's circle of `radius_mm` at `height_mm` above the
        bench, projected."""
        return [self.project((radius_mm * math.cos(2 * math.pi * i / count), height_mm,
                              radius_mm * math.sin(2 * math.pi * i / count)))
                for i in range(count)]
