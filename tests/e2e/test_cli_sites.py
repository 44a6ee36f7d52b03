"""Sites, the margin at a distance, kept columns and maps: distances held against an independent
geodesic (pyproj), the margin's boundary on both sides, the map files read back by GDAL (its
GeoJSON driver and its LIBKML driver, which reads ExtendedData as fields), a circle's points at
the range from its centre, and kept columns carried through as written."""

import csv
import io
import json
import math
import os
import random
import shutil
import struct
import subprocess

import pytest
from pyproj import Geod

from harness import binary_path

SKALDOR = binary_path()
ENV = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8"}
OPTIONS = ["frequency", "power", "sensitivity", "height1", "gain1", "loss1", "height2", "gain2",
           "loss2", "terrain", "surface"]
EXAMPLE = ["146", "25", "0.3", "50", "3", "2", "20", "0", "1", "S", "A"]
LINK = [a for option, answer in zip(OPTIONS, EXAMPLE) for a in (f"--{option}", answer)]
# The example link without its frequency, which a file's rows give.
ROW_LINK = LINK[2:]
WGS84 = Geod(ellps="WGS84")
METRES_PER_MILE = 1609.344
GDAL = shutil.which("ogr2ogr")


def run(*args, stdin=None):
    return subprocess.run([SKALDOR, *args], input=stdin, capture_output=True, env=ENV, timeout=120)


def float32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def next_float_up(value):
    bits = struct.unpack("I", struct.pack("f", value))[0]
    return struct.unpack("f", struct.pack("I", bits + 1))[0]


def shortest(value):
    """The shortest text that reads back as the float32."""
    for digits in range(1, 10):
        text = f"{value:.{digits}g}"
        if float32(float(text)) == value:
            return text
    raise AssertionError(value)


def table(header, rows):
    out = io.StringIO()
    csv.writer(out, lineterminator="\r\n").writerows([header, *rows])
    return out.getvalue().encode()


def csv_rows(stdout):
    return list(csv.DictReader(io.StringIO(stdout.decode(), newline="")))


def one_csv(*extra):
    result = run("range", *LINK, *extra, "--format", "csv")
    assert result.returncode in (0, 3, 4), result.stderr
    return csv_rows(result.stdout)[0], result.returncode


def random_pairs(count):
    """Random pairs of places, with the hard ones among them: antipodal and nearly so, at and
    near the poles, across the antimeridian, identical."""
    chooser = random.Random(22)
    pairs = []
    for _ in range(count):
        lat1, lon1 = chooser.uniform(-90, 90), chooser.uniform(-180, 180)
        pairs.append((lat1, lon1, chooser.uniform(-90, 90), chooser.uniform(-180, 180)))
        # Nearly antipodal.
        pairs.append((lat1, lon1, -lat1 + chooser.uniform(-0.5, 0.5),
                      (lon1 + 180 + chooser.uniform(-0.5, 0.5) + 180) % 360 - 180))
    pairs += [(0, 0, 0, 180), (0, 0, 0.5, 179.5), (30, 0, -30, 180), (90, 0, -90, 0),
              (90, 0, 89.5, 120), (-89.9, -45, -89.9, 135), (10, 179.9, -10, -179.9),
              (45.5, -122.6, 45.5, -122.6), (-33.9, 151.2, 51.5, -0.1)]
    return [tuple(round(c, 6) for c in pair) for pair in pairs]


def test_distances_between_sites_match_an_independent_geodesic():
    pairs = random_pairs(400)
    stdin = table(["frequency", "lat1", "lon1", "lat2", "lon2"],
                  [["146", *[repr(c) for c in pair]] for pair in pairs])
    result = run("range", "--input", "-", *ROW_LINK, "--format", "csv", stdin=stdin)
    assert result.returncode == 0, result.stderr
    rows = csv_rows(result.stdout)
    assert len(rows) == len(pairs)
    exact = 0
    for pair, row in zip(pairs, rows):
        _, _, metres = WGS84.inv(pair[1], pair[0], pair[3], pair[2])
        expected = float32(metres / METRES_PER_MILE)
        got = float32(float(row["distance"]))
        # Both are Karney's algorithm, to about 15 nm: the float of the miles is the same but
        # where the two land on either side of a point halfway between floats.
        assert got == pytest.approx(expected, rel=1.2e-7, abs=1e-9), (pair, got, expected)
        exact += got == expected
        assert [float(row[c]) for c in ("lat1", "lon1", "lat2", "lon2")] == list(pair)
    assert exact >= len(pairs) - 2
    # Two identical sites are 0 apart, and every link reaches that.
    same = rows[pairs.index((45.5, -122.6, 45.5, -122.6))]
    assert (same["distance"], same["reaches"], same["margin_status"]) == ("0", "true",
                                                                          "within_floor")


@pytest.mark.parametrize("unit", ["mi", "km"])
def test_the_link_reaches_a_distance_exactly_when_its_range_does(unit):
    plain, _ = one_csv()
    shown = float32(float(plain["range" if unit == "mi" else "range_km"]))
    reach, _ = one_csv("--distance", shortest(shown) + unit)
    assert (reach["reaches"], reach["margin_status"]) == ("true", "margin")
    assert float(reach["margin"]) >= 0
    beyond = next_float_up(shown)
    short, _ = one_csv("--distance", shortest(beyond) + unit)
    assert short["reaches"] == "false"
    assert float(short["margin"]) < 0
    # The gain needed is the least float that reaches: the link's own gain, to the float.
    assert float(reach["gain_needed"]) <= float(plain["system_gain"]) < float(short["gain_needed"])
    assert float32(float(reach["distance" if unit == "mi" else "distance_km"])) == shown


def test_margin_in_text_and_the_statuses_of_distances_every_link_or_none_reaches():
    result = run("range", *LINK, "--distance", "25")
    assert result.returncode == 0
    assert result.stdout.decode().splitlines()[-1] == "Margin at 25 mi (dB.) = -11.7"
    within = run("range", *LINK, "--distance", "0.1km")
    assert within.returncode == 4
    assert within.stdout.decode().splitlines()[-1] == (
        "At 0.1 km every link reaches it: 0.2 mi is the range law's floor, and no link reaches"
        " less far")
    beyond = run("range", *LINK, "--distance", "2e38", "--format", "json")
    assert beyond.returncode == 3
    document = json.loads(beyond.stdout)
    assert document["layout_version"] == 3
    assert (document["reaches"], document["margin_status"]) == (False, "out_of_reach")
    assert document["margin"] == {"shown": None, "value": None}
    # Without a distance the document is as it was.
    assert json.loads(run("range", *LINK, "--format", "json").stdout)["layout_version"] == 2


@pytest.mark.parametrize("args, message", [
    (["--distance", "0"], "--distance 0: must be more than 0 mi"),
    (["--distance", "-3km"], "--distance -3km: must be more than 0 km"),
    (["--distance", "far"], "--distance far: not a number"),
    (["--distance", "5W"], "--distance 5W: W is not a unit of length (mi, km, m or ft)"),
    (["--distance", "25", "--site2", "45,-122"],
     "--distance 25: not with --site2, which gives the distance between the sites"),
    (["--site1", "95,0", "--site2", "0,0"],
     "--site1 95,0: latitude 95 is not between -90 and 90"),
    (["--site1", "0,0", "--site2", "0,180.5"],
     "--site2 0,180.5: longitude 180.5 is not between -180 and 180"),
    (["--site1", "45.5", "--site2", "0,0"],
     "--site1 45.5: needs a latitude and a longitude in decimal degrees, as LAT,LON"),
    (["--site1", "north,west", "--site2", "0,0"],
     "--site1 north,west: latitude north is not a number of degrees"),
    (["--site1", "45,-122"],
     "--site1 45,-122: needs --site2 too, or the columns lat2 and lon2"),
    (["--keep", "site"], "--keep site: only with --input, whose columns it names"),
])
def test_wrong_distances_and_sites_are_refused_naming_the_value(args, message):
    result = run("range", *LINK, *args)
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == "skaldor: " + message
    assert result.stdout == b""


def test_maps_are_for_range_alone():
    result = run("solve", "height2", "--range", "25", *[a for a in LINK if a not in
                                                       ("--height2", "20")], "--format", "kml")
    assert result.returncode == 2
    assert result.stderr.decode().startswith(
        "skaldor: --format kml: a map of range's links; solve writes text, csv or json\n")


KEPT = ["Hill, \"North\" top", "  Ærø  ", "Sydney"]
SITES = [
    [KEPT[0], "45.5", "-122.6", "45.3", "-122.3", "Salem, OR"],
    [KEPT[1], "54.9", "10.4", "55.0", "10.1", "Ærøskøbing"],
    ["Fiji", "-16.5", "179.95", "-16.6", "-179.9", "Taveuni \"east\""],
    ["Pole", "89.9", "0", "89.8", "90", "Alert"],
    ["Unplaced", "", "", "", "", "nowhere"],
    ["Wrong", "91", "0", "0", "0", "X"],
]
SITES_HEADER = ["site", "lat1", "lon1", "lat2", "lon2", "town"]


@pytest.fixture
def sites_file(tmp_path):
    path = tmp_path / "sites.csv"
    path.write_bytes(table(SITES_HEADER, SITES))
    return str(path)


def test_kept_columns_go_through_every_format_as_written(sites_file):
    args = ["range", "--input", sites_file, *LINK, "--keep", "town,site"]
    as_csv = run(*args, "--format", "csv")
    assert as_csv.returncode == 5  # the row beyond the pole
    rows = csv_rows(as_csv.stdout)
    header = next(csv.reader(io.StringIO(as_csv.stdout.decode(), newline="")))
    # In the file's order, after the results and before the error.
    assert header[-3:] == ["site", "town", "error"]
    assert [(r["site"], r["town"]) for r in rows] == [(s[0], s[5]) for s in SITES]
    # A column's value is named as an option's is.
    assert rows[-1]["error"] == "--lat1 91: latitude 91 is not between -90 and 90"
    assert rows[4]["distance"] == ""  # a row without coordinates has none
    lines = [json.loads(line) for line in run(*args, "--format", "json").stdout.splitlines()]
    assert [line["kept"] for line in lines] == [{"site": s[0], "town": s[5]} for s in SITES]
    assert all(line["layout_version"] == 3 for line in lines)
    text = run(*args).stdout.decode().splitlines()
    assert text[0].split()[-2:] == ["site", "town"]
    assert text[2].endswith(f"  {KEPT[0]}  Salem, OR")


def test_a_misspelt_option_column_is_still_refused_beside_kept_ones(tmp_path):
    path = tmp_path / "links.csv"
    path.write_bytes(table(["site", "powr"], [["A", "25"]]))
    result = run("range", "--input", str(path), *LINK, "--keep", "site")
    assert result.returncode == 2
    assert result.stderr.decode().splitlines()[0] == (
        f"skaldor: --input {path}: column 2 (powr): not an option; did you mean 'power'?")
    path.write_bytes(table(["site", "power"], [["A", "25"]]))
    others = [a for a in LINK if a not in ("--power", "25")]
    missing = run("range", "--input", str(path), *others, "--keep", "site,town")
    assert missing.stderr.decode().splitlines()[0] == (
        f"skaldor: --keep town: not a column of --input {path}")
    clash = run("range", "--input", str(path), *others, "--keep", "site,margin")
    assert clash.stderr.decode().splitlines()[0] == (
        "skaldor: --keep site,margin: margin is a column of the output itself; rename it in the"
        " file")


def gdal_features(path):
    """The features as GDAL reads them: its fields and the geometry as WKT."""
    result = subprocess.run([GDAL, "-f", "CSV", "/vsistdout/", path, "-lco", "GEOMETRY=AS_WKT"],
                            capture_output=True, timeout=60, check=True)
    return csv_rows(result.stdout)


def ring_area(ring):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:]))


def polygons_of(geometry):
    for part in geometry["geometries"]:
        if part["type"] == "Polygon":
            yield part["coordinates"]
        elif part["type"] == "MultiPolygon":
            yield from part["coordinates"]


@pytest.mark.skipif(GDAL is None, reason="GDAL's ogr2ogr is not installed (gdal-bin)")
@pytest.mark.parametrize("form", ["geojson", "kml"])
def test_maps_are_read_back_by_gdal_with_a_feature_per_row(sites_file, tmp_path, form):
    result = run("range", "--input", sites_file, *LINK, "--keep", "site,town", "--format", form)
    assert result.returncode == 5
    path = tmp_path / f"sites.{form}"
    path.write_bytes(result.stdout)
    features = gdal_features(str(path))
    as_csv = csv_rows(run("range", "--input", sites_file, *LINK, "--keep", "site,town",
                          "--format", "csv").stdout)
    assert len(features) == len(SITES)
    for feature, row in zip(features, as_csv):
        for name in ("row", "site", "town", "distance", "margin", "range", "lat1", "error"):
            assert feature[name] == row[name], (form, name)
    # Every figure of the CSV is a property too.
    assert set(as_csv[0]) <= set(features[0])
    assert features[0]["range_circles"] == "drawn"
    geometries = [f["WKT"] for f in features]
    assert [g.startswith("GEOMETRYCOLLECTION") for g in geometries] == [True] * 4 + [False] * 2
    assert "MULTIPOLYGON" in geometries[2] or geometries[2].count("POLYGON") == 4  # cut at 180


def test_geojson_follows_rfc_7946_and_its_circles_lie_at_the_range(sites_file):
    result = run("range", "--input", sites_file, *LINK, "--keep", "site,town", "--format",
                 "geojson")
    document = json.loads(result.stdout)
    assert document["type"] == "FeatureCollection"
    features = document["features"]
    assert [f["properties"]["row"] for f in features] == list(range(2, 2 + len(SITES)))
    assert features[4]["geometry"] is None and features[5]["geometry"] is None
    for feature, site in zip(features[:4], SITES):
        miles = feature["properties"]["range"]
        centres = [(float(site[1]), float(site[2])), (float(site[3]), float(site[4]))]
        circles = [p for p in feature["geometry"]["geometries"] if "Polygon" in p["type"]]
        assert len(circles) == 2
        for circle, (lat, lon) in zip(circles, centres):
            rings = circle["coordinates"] if circle["type"] == "Polygon" else [
                polygon[0] for polygon in circle["coordinates"]]
            vertices = 0
            for ring in rings:
                assert ring[0] == ring[-1]
                assert ring_area(ring) > 0  # counterclockwise, as RFC 7946 asks
                for x, y in ring:
                    assert -180 <= x <= 180 and -90 <= y <= 90
                    if abs(x) == 180:
                        continue  # where the antimeridian cuts the circle, and a pole's corners
                    _, _, metres = WGS84.inv(lon, lat, x, y)
                    assert metres == pytest.approx(miles * METRES_PER_MILE, rel=1e-6, abs=0.05)
                    vertices += 1
            assert vertices >= 127
        line = feature["geometry"]["geometries"][-1]
        assert line["type"] in ("LineString", "MultiLineString")
    fiji = features[2]["geometry"]["geometries"]
    assert fiji[0]["type"] == "MultiPolygon" and fiji[-1]["type"] == "MultiLineString"
    pole = features[3]["geometry"]["geometries"][0]["coordinates"][0]
    assert [180, 90] in [[abs(x), y] for x, y in pole]  # closed along the antimeridian to the pole


def test_a_range_past_half_the_globe_is_said_not_drawn():
    # 50000 dB of antenna gain: a range of some 25000 miles.
    result = run("range", *LINK[:8], "--gain1", "50000", *LINK[10:], "--site1", "0,0",
                 "--site2", "1,1", "--format", "geojson")
    feature = json.loads(result.stdout)["features"][0]
    assert feature["properties"]["range_circles"] == (
        "not drawn: the range passes half the globe's circumference")
    assert [g["type"] for g in feature["geometry"]["geometries"]] == ["LineString"]
    assert math.isfinite(feature["properties"]["range"])


def test_the_new_columns_and_members_are_in_the_manual_page(sites_file):
    args = ["range", "--input", sites_file, *LINK, "--keep", "site,town"]
    columns = set(next(csv.reader(io.StringIO(run(*args, "--format", "csv").stdout.decode()))))
    members = set()
    for line in run(*args, "--format", "json").stdout.splitlines():
        members |= set(json.loads(line))
    properties = set(json.loads(run(*args, "--format", "geojson").stdout)["features"][0]
                     ["properties"])
    page = open(os.path.join(os.path.dirname(__file__), "..", "..", "doc", "skaldor.1"),
                encoding="utf-8").read()
    section = page[page.index(".SH OUTPUT MEMBERS"):page.index(".SH PIPED MODE")]
    kept = {"site", "town"}
    for name in sorted((columns | members | properties) - kept):
        if name.startswith(tuple(OPTIONS)):
            continue  # the link's own columns, listed as NAME with their endings
        assert name in section, name
