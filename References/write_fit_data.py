"""Writes the synthetic data files of the IsGISAXS fit examples 5, 12 and 13 (see fitdata).

    /usr/bin/python3 -m References.write_fit_data [--home DIR]

run from the repository's top directory. Writes, below Examples/IsGISAXS_examples/:
  ex-5/isgi_fitexample.dat, ex-5/isgi_fitexample.out, ex-5/isgi_fitexample.ima.gz,
  ex-12/isgi_fitconstraints.out, ex-12/isgi_fitconstraints.dat,
  ex-12/isgi_fitconstraints_optimal.ima.gz, ex-13/isgi_simulated_annealing.dat.
The .ima.gz maps are the noiseless intensity at the true parameters on the 100 x 100 detector.
"""
import argparse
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


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--home", default=".")
    args = ap.parse_args(argv)
    for directory, spec, files in FILES:
        example, header = fitdata.make(spec)
        for name, kind in files:
            path = os.path.join(args.home, EXAMPLES_DIR, directory, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            if kind == "map":
                det, values = example.optimum_map()
                mapio.write_map(path, det.axes(), values)
            else:
                text = fitdata.format_dat(example, header) if kind == "dat" else fitdata.format_out(example, header)
                tmp = path + ".tmp"
                with open(tmp, "w") as f:
                    f.write(text)
                os.replace(tmp, path)
            print("%-60s written" % path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
