"""Writes the reference maps into the example directories, or checks the shipped ones.

    /usr/bin/python3 -m References.write_maps [--check] [--only NAME ...] [--home DIR]

run from the repository's top directory. --check computes the maps and compares them with the
files in place (each value to 1e-11 relative, or 1e-14 of the map's maximum), writing nothing;
--only restricts to the named files (e.g. isgi_lattice.ima.gz). Exit status 1 on a difference
or an unreadable file, naming it.
"""
import argparse
import os
import sys
import time

import numpy as np

from . import examples, mapio

EXAMPLES_DIR = os.path.join("Examples", "IsGISAXS_examples")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--only", nargs="*", default=None)
    ap.add_argument("--home", default=".")
    args = ap.parse_args(argv)
    maps = examples.MAPS
    if args.only:
        unknown = set(args.only) - {name for _, name, _ in maps}
        if unknown:
            sys.exit("write_maps: unknown map name(s): %s" % ", ".join(sorted(unknown)))
        maps = [m for m in maps if m[1] in args.only]
    failed = []
    for directory, name, make in maps:
        path = os.path.join(args.home, EXAMPLES_DIR, directory, name)
        t0 = time.time()
        det, values = make()
        if not np.all(np.isfinite(values)):
            failed.append(path)
            print("write_maps: %s: the computed map holds values that are not finite" % path)
            continue
        if args.check:
            try:
                axes, shipped = mapio.read_map(path)
            except mapio.MapFormatError as e:
                failed.append(path)
                print("write_maps: %s" % e)
                continue
            same_axes = all(len(a[1]) == len(b[1]) and np.allclose(a[1], b[1], rtol=0, atol=1e-15)
                            for a, b in zip(axes, det.axes()))
            scale = np.max(np.abs(values)) or 1.0
            if shipped.shape == values.shape:
                dev = np.abs(shipped - values)
                close = bool(np.all(dev <= 1e-11 * np.abs(values) + 1e-14 * scale))
                diff = float(np.max(dev / np.maximum(np.abs(values), 1e-14 * scale)))
            else:
                close, diff = False, np.inf
            status = "ok" if same_axes and close else "DIFFERS"
            if status != "ok":
                failed.append(path)
            print("%-52s %s (max relative difference %.1e, %.1f s)"
                  % (path, status, diff, time.time() - t0))
        else:
            mapio.write_map(path, det.axes(), values)
            print("%-52s written (%.1f s)" % (path, time.time() - t0))
    if failed:
        print("write_maps: %d map(s) differ from or are missing in the shipped files" % len(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
