"""Intensity maps in the program's text format (gzip-compressed when the name ends in .gz).

The text: the line '# Korvane intensity map', 'rank N', for each axis 'axis <size> <name>' and a
line of its values, 'data <count>', the values in row-major order (the last axis runs fastest,
one line per row of the last axis), and 'end'. Numbers are written in the shortest form that
reads back to the same double (Python's repr). Gzip output carries no time stamp or file name,
so the same map always gives the same bytes.
"""
import gzip
import io

import numpy as np

MAGIC = "# Korvane intensity map"


class MapFormatError(ValueError):
    """A file that is not a well-formed intensity map; the message names the file."""


def _number(x):
    return repr(float(x))


def format_map(axes, values):
    """The text of a map. axes: list of (name, 1D values); values: array of the axes' shape."""
    values = np.asarray(values, dtype=float)
    shape = tuple(len(a[1]) for a in axes)
    if values.shape != shape:
        raise ValueError("map values of shape %s do not fit axes of sizes %s" % (values.shape, shape))
    out = io.StringIO()
    out.write(MAGIC + "\nrank %d\n" % len(axes))
    for name, vals in axes:
        out.write("axis %d %s\n" % (len(vals), name))
        out.write(" ".join(_number(v) for v in vals) + "\n")
    out.write("data %d\n" % values.size)
    rows = values.reshape(-1, shape[-1]) if axes else values.reshape(1, -1)
    for row in rows:
        out.write(" ".join(_number(v) for v in row) + "\n")
    out.write("end\n")
    return out.getvalue()


def write_map(path, axes, values):
    """Writes a map; gzip when the name ends in .gz."""
    text = format_map(axes, values).encode()
    path = str(path)
    if path.endswith(".gz"):
        buf = io.BytesIO()
        with gzip.GzipFile(filename="", mode="wb", fileobj=buf, mtime=0) as f:
            f.write(text)
        text = buf.getvalue()
    with open(path, "wb") as f:
        f.write(text)


def read_map(path):
    """Reads a map: returns (axes, values) as write_map takes them."""
    path = str(path)
    try:
        with open(path, "rb") as f:
            raw = f.read()
    except OSError as e:
        raise MapFormatError("cannot read map file '%s': %s" % (path, e.strerror)) from e
    if path.endswith(".gz"):
        try:
            raw = gzip.decompress(raw)
        except (OSError, EOFError) as e:
            raise MapFormatError("map file '%s' is not a readable gzip file: %s" % (path, e)) from e
    lines = raw.decode("ascii", errors="replace").split("\n")

    def fail(what):
        raise MapFormatError("map file '%s': %s" % (path, what))

    if not lines or lines[0] != MAGIC:
        fail("the first line is not '%s'" % MAGIC)
    try:
        words = lines[1].split()
        if words[0] != "rank":
            fail("expected 'rank'")
        rank = int(words[1])
        axes = []
        pos = 2
        for _ in range(rank):
            head = lines[pos].split(" ", 2)
            if head[0] != "axis":
                fail("expected 'axis' on line %d" % (pos + 1))
            size = int(head[1])
            vals = np.array([float(v) for v in lines[pos + 1].split()])
            if len(vals) != size:
                fail("axis '%s' declares %d values but has %d" % (head[2], size, len(vals)))
            axes.append((head[2], vals))
            pos += 2
        words = lines[pos].split()
        if words[0] != "data":
            fail("expected 'data' on line %d" % (pos + 1))
        count = int(words[1])
        rest = " ".join(lines[pos + 1:]).split()
        if not rest or rest[-1] != "end":
            fail("no end mark (truncated file?)")
        data = np.array([float(v) for v in rest[:-1]])
    except (IndexError, ValueError) as e:
        fail("damaged header or values (%s)" % e)
    shape = tuple(len(a[1]) for a in axes)
    if data.size != count or data.size != int(np.prod(shape)):
        fail("%d values where the header declares %d and the axes make %d"
             % (data.size, count, int(np.prod(shape))))
    return axes, data.reshape(shape)
