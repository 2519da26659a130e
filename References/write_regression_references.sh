#!/usr/bin/env bash
# Writes the recipes' own regression baselines (Tests/FunctionalTests/TestCore/IsGISAXS*/
# isgisaxs*_reference*.ima.gz, read by the recipes' analyseResults) from the maps of our program:
# runs the twelve comparison tests of App in a temporary home and copies each map to its baseline
# name. Rerun it after a deliberate change of the physics in Core/.
# Usage (from anywhere): References/write_regression_references.sh [--check] [path to App]
#   --check: writes nothing; fails, naming the files, when App's maps differ from the shipped
#            baselines by more than 1e-10 relative in any value (the recipes' own threshold).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
check=0
if [ "${1:-}" = "--check" ]; then check=1; shift; fi
app=${1:-$top/build/App/App}
[ -x "$app" ] || { echo "write_regression_references: no App at '$app' (build it first)" >&2; exit 1; }
app=$(realpath "$app")
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cp -r "$top/Examples" "$top/Tests" "$home/"
(cd "$home" && KORVANE_HOME="$home/" "$app" isgisaxs01 isgisaxs02 isgisaxs03 isgisaxs04 isgisaxs06 \
  isgisaxs07 isgisaxs08 isgisaxs09 isgisaxs10 isgisaxs11 isgisaxs15 batch >"$home/app.log" 2>&1) || {
  tail -20 "$home/app.log" >&2; echo "write_regression_references: App failed" >&2; exit 1; }
ex="$home/Examples/IsGISAXS_examples"
rc="$home/Tests/FunctionalTests/TestCore"
dest="$top/Tests/FunctionalTests/TestCore"
differ=0
compare='
import sys
import numpy as np
from References import mapio
try:
    _, base = mapio.read_map(sys.argv[1])
    _, now = mapio.read_map(sys.argv[2])
except mapio.MapFormatError as e:
    sys.exit("baseline check: %s" % e)
if base.shape != now.shape:
    sys.exit("baseline check: %s has shape %s, App now gives %s" % (sys.argv[1], base.shape, now.shape))
rel = np.abs(now - base) / np.maximum(np.abs(base), 1e-14 * np.max(np.abs(base)) + 1e-300)
ok = np.all(rel <= 1e-10)
if not ok:
    sys.exit("baseline check: %s differs from App by up to %.2e relative" % (sys.argv[1], np.max(rel)))
'

# baseline name <- map written by App (recipe directory or example directory)
while read -r target source; do
  if [ $check -eq 1 ]; then
    (cd "$top" && /usr/bin/python3 -c "$compare" "$dest/$target" "$source" </dev/null) || differ=1
    continue
  fi
  # the program's own text, compressed without name or time stamp (the same bytes every time)
  gzip -n -c "$source" >"$dest/$target"
  echo "written $dest/$target"
done <<EOF2
IsGISAXS01/isgisaxs01_reference.ima.gz $ex/ex-1/this_2-types-of-islands-ewald.ima
IsGISAXS02/isgisaxs02_reference.ima.gz $ex/ex-2/this_bimodal.ima
IsGISAXS03/isgisaxs03_reference_BA.ima.gz $rc/IsGISAXS03/this_cylinder_BA.ima
IsGISAXS03/isgisaxs03_reference_BA_size.ima.gz $rc/IsGISAXS03/this_cylinder_BA_size.ima
IsGISAXS03/isgisaxs03_reference_DWBA.ima.gz $rc/IsGISAXS03/this_cylinder_DWBA.ima
IsGISAXS04/isgisaxs04_reference_1DDL.ima.gz $rc/IsGISAXS04/this_1DDL.ima
IsGISAXS04/isgisaxs04_reference_2DDLh.ima.gz $rc/IsGISAXS04/this_2DDLh.ima
IsGISAXS06/isgisaxs06_reference_lattice.ima.gz $rc/IsGISAXS06/this_lattice.ima
IsGISAXS06/isgisaxs06_reference_centered.ima.gz $rc/IsGISAXS06/this_centered.ima
IsGISAXS06/isgisaxs06_reference_rotated.ima.gz $rc/IsGISAXS06/this_rotated.ima
IsGISAXS06/isgisaxs06_reference_variants.ima.gz $rc/IsGISAXS06/this_variants.ima
IsGISAXS07/isgisaxs07_reference.ima.gz $ex/ex-7/this_morphology.ima
IsGISAXS08/isgisaxs08_reference_2DDL_lattice.ima.gz $rc/IsGISAXS08/this_2DDL_lattice.ima
IsGISAXS08/isgisaxs08_reference_2DDL_lattice2.ima.gz $rc/IsGISAXS08/this_2DDL_lattice2.ima
IsGISAXS09/isgisaxs09_reference_pyramid_Z0.ima.gz $rc/IsGISAXS09/this_pyramid_Z0.ima
IsGISAXS09/isgisaxs09_reference_pyramid_Z45.ima.gz $rc/IsGISAXS09/this_pyramid_Z45.ima
IsGISAXS010/isgisaxs010_reference.ima.gz $ex/ex-10/this_para1dcyl.ima
IsGISAXS011/isgisaxs011_reference.ima.gz $ex/ex-11/this_core_shell_qxqy.ima
IsGISAXS015/isgisaxs015_reference.ima.gz $ex/ex-15/this_SSCA.ima
EOF2
if [ $check -eq 1 ]; then
  if [ $differ -ne 0 ]; then
    echo "write_regression_references: App's maps differ from the shipped baselines above;" \
      "after a deliberate change of the physics run References/write_regression_references.sh" >&2
    exit 1
  fi
  echo "regression baselines: App's maps agree with all of them"
fi
