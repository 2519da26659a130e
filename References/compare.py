"""Agreement of the program's maps with the reference maps.

    /usr/bin/python3 -m References.compare HOME

HOME: a home directory in which App has run the comparison tests (its Examples/IsGISAXS_examples
holds the this_*.ima maps). For every reference map, computed afresh, prints the mean and the
maximum relative difference |this - ref| / max(this, ref) over the pixels where either map
exceeds 1e-6 of its own maximum (a pixel that one code finds dark and the other does not counts
as a difference of 1), and the number of such pixels.
"""
import os
import sys

import numpy as np

from . import examples, mapio

RESULT_OF = {
    "isgi_2-types-of-islands-ewald.ima.gz": "this_2-types-of-islands-ewald.ima",
    "isgi_bimodal.ima.gz": "this_bimodal.ima",
    "isgi_cylinder_BA.ima.gz": "this_cylinder_BA.ima",
    "isgi_cylinder_BA_size.ima.gz": "this_cylinder_BA_size.ima",
    "isgi_cylinder_DWBA.ima.gz": "this_cylinder_DWBA.ima",
    "isgi_1DDL.ima.gz": "this_1DDL.ima",
    "isgi_2DDLh.ima.gz": "this_2DDLh.ima",
    "isgi_lattice.ima.gz": "this_lattice.ima",
    "isgi_centered.ima.gz": "this_centered.ima",
    "isgi_rotated.ima.gz": "this_rotated.ima",
    "isgi_variants.ima.gz": "this_variants.ima",
    "isgi_morphology.ima.gz": "this_morphology.ima",
    "isgi_2DDL_lattice.ima.gz": "this_2DDL_lattice.ima",
    "isgi_2DDL_lattice2.ima.gz": "this_2DDL_lattice2.ima",
    "isgi_pyramid_Z0.ima.gz": "this_pyramid_Z0.ima",
    "isgi_pyramid_Z45.ima.gz": "this_pyramid_Z45.ima",
    "isgi_para1dcyl.ima.gz": "this_para1dcyl.ima",
    "isgi_core_shell_qxqy.ima.gz": "this_core_shell_qxqy.ima",
    "test_this_fullsphere.ima": "this_multilayer_sphere.ima",
    "isgi_SSCA.ima": "this_SSCA.ima",
}


def relative_difference(this, ref, floor=1e-6):
    """(mean, max, pixels) of |this - ref| / max(|this|, |ref|) over the pixels where either map
    exceeds floor times its own maximum; (0, 0, 0) when no pixel does."""
    mask = (ref > floor * np.max(ref)) | (this > floor * np.max(this))
    if not np.any(mask):
        return 0.0, 0.0, 0
    rel = np.abs(this[mask] - ref[mask]) / np.maximum(np.abs(this[mask]), np.abs(ref[mask]))
    return float(np.mean(rel)), float(np.max(rel)), int(np.count_nonzero(mask))


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    if len(argv) != 1:
        sys.exit(__doc__)
    home = argv[0]
    print("%-38s %12s %12s %8s" % ("reference map", "mean rel.", "max rel.", "pixels"))
    for directory, name, make in examples.MAPS:
        path = os.path.join(home, "Examples", "IsGISAXS_examples", directory, RESULT_OF[name])
        try:
            _, this = mapio.read_map(path)
        except mapio.MapFormatError as e:
            print("%-38s %s" % (name, e))
            continue
        _, ref = make()
        if this.shape != ref.shape:
            print("%-38s shapes differ: %s against %s" % (name, this.shape, ref.shape))
            continue
        mean, worst, pixels = relative_difference(this, ref)
        print("%-38s %12.2e %12.2e %8d" % (name, mean, worst, pixels))


if __name__ == "__main__":
    main()
