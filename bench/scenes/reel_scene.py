"""The POV-Ray scene of one reel case: the reel lying on a bench, its two flanges with the
tape wound between them and the hub through both, lit by a lamp that casts soft shadows and a
light that puts glare on the plastic, seen by the case's camera. Millimetres, y up."""

import math

CLEAR = ("texture { pigment { rgbf <0.97, 0.98, 1.0, 0.95> } finish { specular 0.8 "
         "roughness 0.002 reflection { 0.03, 0.12 fresnel on } conserve_energy } }\n"
         "  interior { ior 1.55 }")
PLASTICS = {
    "clear": CLEAR,
    "tinted-blue": "texture { pigment { rgbf <0.30, 0.52, 0.95, 0.82> } finish { specular 0.7 "
                   "roughness 0.003 reflection { 0.03, 0.1 fresnel on } conserve_energy } }\n"
                   "  interior { ior 1.55 }",
    "tinted-grey": "texture { pigment { rgbf <0.55, 0.56, 0.60, 0.72> } finish { specular 0.7 "
                   "roughness 0.003 reflection { 0.03, 0.1 fresnel on } conserve_energy } }\n"
                   "  interior { ior 1.55 }",
    "opaque-black": "texture { pigment { rgb 0.025 } finish { diffuse 0.8 phong 0.7 "
                    "phong_size 40 specular 0.3 roughness 0.01 } }",
    "opaque-white": "texture { pigment { rgb <0.86, 0.86, 0.84> } finish { diffuse 0.85 "
                    "phong 0.4 phong_size 30 } }",
}
OPAQUE_HUBS = ["texture { pigment { rgb <0.82, 0.82, 0.80> } finish { phong 0.4 } }",
               "texture { pigment { rgb 0.06 } finish { phong 0.5 phong_size 40 } }"]
TAPES = {
    "black-carrier": "texture { pigment { onion color_map { [0 rgb 0.018] [0.5 rgb 0.032] "
                     "[1 rgb 0.018] } scale <0.45, 1000000, 0.45> } finish { diffuse 0.7 "
                     "phong 0.25 phong_size 25 } }",
    "white-paper": "texture { pigment { onion color_map { [0 rgb <0.70, 0.68, 0.62>] "
                   "[0.5 rgb <0.80, 0.78, 0.72>] [1 rgb <0.70, 0.68, 0.62>] } "
                   "scale <0.9, 1000000, 0.9> } finish { diffuse 0.8 } }",
}
BORE_RADIUS_MM = 6.5


def _v(*c):
    return "<%.6f, %.6f, %.6f>" % c


def _disc(bottom, top, radius):
    return "cylinder { %s, %s, %.6f }" % (_v(0, bottom, 0), _v(0, top, 0), radius)


def _sector(bottom, top, inner, outer, centre_deg, width_deg):
    a1, a2 = (math.radians(centre_deg - width_deg / 2), math.radians(centre_deg + width_deg / 2))
    return ("intersection { difference { %s %s } plane { %s, 0 } plane { %s, 0 } }"
            % (_disc(bottom, top, outer), _disc(bottom - 1, top + 1, inner),
               _v(math.sin(a1), 0, -math.cos(a1)), _v(-math.sin(a2), 0, math.cos(a2))))


def _flange(case, bottom):
    top = bottom + case.flange_thickness_mm
    cuts = [_disc(bottom - 1, top + 1, case.hub_mm / 2 - 0.01)]
    if case.windows:
        count = 3 if case.spokes % 2 else 4
        inner = case.hub_mm / 2 + 6
        outer = case.flange_mm / 2 - 0.07 * case.flange_mm
        cuts += [_sector(bottom - 1, top + 1, inner, outer, 90 + 360 * i / count, 150 / count)
                 for i in range(count)]
    return "difference {\n  %s\n  %s\n  %s\n}\n" % (
        _disc(bottom, top, case.flange_mm / 2), "\n  ".join(cuts), PLASTICS[case.plastic])


def _hub(case):
    r, c, face = case.hub_mm / 2, case.hub_chamfer_mm, case.hub_face
    body = "merge { %s cone { %s, %.6f, %s, %.6f } }" % (
        _disc(0, face - c, r), _v(0, face - c - 1e-4, 0), r, _v(0, face, 0), r - c)
    cuts = [_disc(-1, face + 1, BORE_RADIUS_MM)]
    if case.hub_kind == "pockets":
        depth = face - (case.hub_proud_mm + case.flange_thickness_mm + 4)
        spokes = " ".join("box { <0, -1, -1.5>, <%.3f, 1, 1.5> scale <1, %.3f, 1> "
                          "translate <0, %.3f, 0> rotate y*%.3f }"
                          % (r, face, face, 360 * i / case.spokes) for i in range(case.spokes))
        cuts.append("difference { %s %s %s }" % (
            _disc(depth, face + 1, r - 2.5), _disc(depth - 1, face + 2, BORE_RADIUS_MM + 3),
            spokes))
    if case.hub_kind == "clear":
        material = CLEAR
    elif case.plastic.startswith("opaque"):
        material = PLASTICS[case.plastic]
    else:
        material = OPAQUE_HUBS[case.seed % 2]
    return "difference {\n  %s\n  %s\n  %s\n}\n" % (body, "\n  ".join(cuts), material)


def _tape(case):
    return "difference { %s %s %s }\n" % (
        _disc(case.tape_bottom, case.tape_face, case.roll_mm / 2),
        _disc(case.tape_bottom - 1, case.tape_face + 1, case.hub_mm / 2 - 0.01), TAPES[case.tape])


def _label(case, label_png):
    width = 0.3 * case.flange_mm
    height = 0.4 * width
    room = (case.hub_mm / 2 + 4 + height / 2, case.flange_mm / 2 - 4 - height / 2)
    radius = min(max(case.roll_mm / 2, room[0]), room[1])
    angle = (case.seed % 360)
    return ("box { <0, 0, 0>, <1, 1, 0.001> texture { pigment { image_map { png \"%s\" "
            "interpolate 2 } } finish { diffuse 0.9 specular 0.15 roughness 0.02 } }\n"
            "  translate <-0.5, -0.5, 0> scale <%.3f, %.3f, 100> rotate x*90 "
            "translate <0, %.4f, %.4f> rotate y*%.3f }\n"
            % (label_png, width, height, case.near_flange_face + 0.12, radius, angle))


def _lights(case, camera):
    a = math.radians(case.light_azimuth_deg)
    lamp = _v(1400 * math.cos(a), 1300, 1400 * math.sin(a))
    # Placed where the flange's face mirrors the camera, give or take, so highlights fall on it.
    glare = _v(-camera.location[0] * 1.6 + 0.15 * case.flange_mm * math.cos(a),
               camera.location[1] * 1.6,
               -camera.location[2] * 1.6 + 0.15 * case.flange_mm * math.sin(a))
    return ("light_source { %s color rgb 1.1 area_light <60, 0, 0>, <0, 0, 60>, 3, 3 "
            "adaptive 1 jitter circular orient }\n"
            "light_source { %s color rgb 0.45 shadowless }\n"
            "light_source { %s color rgb 0.25 shadowless }\n"
            % (lamp, glare, _v(-800 * math.cos(a), 900, -800 * math.sin(a))))


def scene_text(case, camera, label_png):
    parts = [
        "#version 3.7;\n",
        "global_settings { assumed_gamma 1.0 max_trace_level 12 }\n",
        camera.pov(),
        _lights(case, camera),
        "background { rgb 0.2 }\n",
        "plane { y, 0 pigment { granite color_map { [0 rgb <0.36, 0.31, 0.25>] "
        "[1 rgb <0.50, 0.44, 0.36>] } scale 60 } finish { diffuse 0.8 specular 0.05 } }\n",
        _flange(case, case.far_flange_bottom),
        _flange(case, case.near_flange_inner),
        _hub(case),
        _tape(case),
    ]
    if case.label:
        parts.append(_label(case, label_png))
    return "".join(parts)
