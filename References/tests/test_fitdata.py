"""The synthetic IsGISAXS fit data: the detector on explicit axes, the scaling of the scans and
the two file layouts."""
import unittest

import numpy as np

from References import fitdata
from References.geometry import DEG, Detector


class FitDataTest(unittest.TestCase):
    def test_detector_on_axes_is_the_grid_detector(self):
        grid = Detector(7, 0.0, 2 * DEG, 5, 0.1 * DEG, 1.0 * DEG)
        explicit = Detector.on_axes(grid.phi, grid.alpha)
        for a, b in zip(grid.q_par(), explicit.q_par()):
            np.testing.assert_array_equal(a, b)
        np.testing.assert_array_equal(grid.ALPHA, explicit.ALPHA)

    def test_scans_are_scaled_to_their_maximum_and_counted(self):
        truth = dict(fitdata.EX5, scale=1000.0, shift=3.0, seed=1)
        example, _ = fitdata.make(truth)
        self.assertEqual(len(example.scans), len(fitdata.SCANS))
        for sin_phi, sin_alpha, _, model, counts in example.scans:
            self.assertAlmostEqual(np.max(model), 1003.0, places=9)
            self.assertGreaterEqual(np.min(model), 3.0)
            # one angle constant along the cut, its sine written identically in every row
            self.assertTrue(len(set(sin_phi)) == 1 or len(set(sin_alpha)) == 1)
            self.assertTrue(np.all(counts == np.round(counts)))
            # counting noise: within 6 standard deviations everywhere
            self.assertTrue(np.all(np.abs(counts - model) < 6 * np.sqrt(model) + 1))

    def test_layouts(self):
        example, header = fitdata.make(fitdata.EX5)
        n = [scan[3] for scan in fitdata.SCANS]
        dat = fitdata.format_dat(example, header).splitlines()
        # 10 header lines, the rows, a separator of 48 '#', 9 header lines, the rows
        self.assertEqual(len(dat), 10 + n[0] + 1 + 9 + n[1])
        self.assertEqual(dat[10 + n[0]], "#" * 48)
        self.assertTrue(all(line.startswith("T ") and len(line.split()) == 5
                            for line in dat[10:10 + n[0]] + dat[10 + n[0] + 10:]))
        out = fitdata.format_out(example, header).splitlines()
        cuts = [i for i, line in enumerate(out) if "# Cut # =" in line]
        self.assertEqual(len(cuts), 2)
        rows = [line for line in out if not line.startswith("#")]
        self.assertEqual(len(rows), sum(n))
        self.assertTrue(all(len(r.split()) == 10 for r in rows))
        # the data column (6) holds the counts, the fit-result column (5) the model
        first = [float(x) for x in rows[0].split()]
        self.assertEqual(first[6], example.scans[0][4][0])
        self.assertAlmostEqual(first[5], example.scans[0][3][0], places=6)


if __name__ == "__main__":
    unittest.main()
