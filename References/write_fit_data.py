"""Writes the synthetic data files of the IsGISAXS fit examples 5, 12 and 13 (see fitdata).

    /usr/bin/python3 -m References.write_fit_data [--check] [--home DIR]

run from the repository's top directory. --check recomputes the files and compares them with the
shipped ones (every number to 1e-11 relative, the words exactly), writing nothing; exit status 1
on a difference or a missing file, naming it. Writes, below Examples/IsGISAXS_examples/:
  ex-5/isgi_fitexample.dat, ex-5/isgi_fitexample.out, ex-5/isgi_fitexample.ima.gz,
  ex-12/isgi_fitconstraints.out, ex-12/isgi_fitconstraints.dat,
  ex-12/isgi_fitconstraints_optimal.ima.gz, ex-13/isgi_simulated_annealing.dat.
The .ima.gz maps are the noiseless intensity at the true parameters on the 100 x 100 detector.
"""
import argparse
import gzip
import os
import sys

from . import fitdata, mapio

EXAMPLES_DIR = os.path.join("Examples", "IsGISAXS_examples")

FILES = [
    ("ex-5", fitdata.EX5, [("isgi_fitexample.dat", "dat"), ("isgi_fitexample.out", "out"),
                           ("isgi_fitexample.ima.gz", "map")]),
    ("ex-12", fitdata.EX12, [("isgi_fitconstraints.out", "out"), ("isgi_fitconstraints.dat", "dat"),
                             ("isgi_fitconstraints_optimal.ima.gz", "map")]),
    ("ex-13", fitdata.EX13, [("isgi_simulated_annealing.dat", "dat")]),
]


def _same_text(a, b):
    """True if the texts have the same words and numbers, numbers to 1e-11 relative."""
    la, lb = a.splitlines(), b.splitlines()
    if len(la) != len(lb):
        return False
    for x, y in zip(la, lb):
        wx, wy = x.split(), y.split()
        if len(wx) != len(wy):
            return False
        for u, v in zip(wx, wy):
            if u == v:
                continue
            try:
                fu, fv = float(u), float(v)
            except ValueError:
                return False
            if abs(fu - fv) > 1e-11 * max(abs(fu), abs(fv)):
                return False
    return True


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--home", default=".")
    args = ap.parse_args(argv)
    failed = []
    for directory, truth, files in FILES:
        example, header = fitdata.make(truth)
        for name, kind in files:
            path = os.path.join(args.home, EXAMPLES_DIR, directory, name)
            if kind == "map":
                det, values = example.optimum_map()
                text = mapio.format_map(det.axes(), values)
            elif kind == "dat":
                text = fitdata.format_dat(example, header)
            else:
                text = fitdata.format_out(example, header)
            if args.check:
                try:
                    opener = gzip.open if path.endswith(".gz") else open
                    with opener(path, "rt") as f:
                        shipped = f.read()
                except OSError as e:
                    failed.append(path)
                    print("write_fit_data: %s: %s" % (path, e))
                    continue
                ok = _same_text(text, shipped)
                if not ok:
                    failed.append(path)
                print("%-60s %s" % (path, "ok" if ok else "DIFFERS"))
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if kind == "map":
                mapio.write_map(path, det.axes(), values)
            else:
                tmp = path + ".tmp"
                with open(tmp, "w") as f:
                    f.write(text)
                os.replace(tmp, path)
            print("%-60s written" % path)
    if failed:
        print("write_fit_data: %d file(s) differ from or are missing in the shipped files" % len(failed))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
