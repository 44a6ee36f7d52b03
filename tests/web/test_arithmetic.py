"""The page's arithmetic is the native program's: 100,000 random links (weak ones, entries of
every form the conversion reads, figures within a few floats of the picture's rounding
boundaries) typed into the calculator built natively and built for the browser (run under node),
every stored float and the whole last screen compared."""

import difflib
import subprocess
import tempfile

LINKS = 100000
CHUNKS = 4  # run side by side, each with a seed of its own


def command(probe, *args):
    if probe.endswith(".js"):
        # emscripten 3.1.6's loader hands node's fetch() a path; without fetch it reads the file.
        return ["node", "--no-experimental-fetch", probe, *args]
    return [probe, *args]


def outputs(probe):
    # Into files: node ends the process before a pipe has taken all of its output.
    files = [tempfile.TemporaryFile() for _ in range(CHUNKS)]
    runs = [subprocess.Popen(command(probe, str(LINKS // CHUNKS), str(seed)), stdout=out)
            for seed, out in enumerate(files, 1)]
    texts = []
    for run, out in zip(runs, files):
        assert run.wait(timeout=600) == 0
        out.seek(0)
        texts.append(out.read().decode().split("\n")[:-1])
        out.close()
    return texts


def detail(probe, number, seed):
    with tempfile.TemporaryFile() as out:
        subprocess.run(command(probe, "--link", str(number), str(seed)), stdout=out, timeout=60,
                       check=True)
        out.seek(0)
        return out.read().decode().split("\n")


def test_the_browser_build_computes_every_link_as_the_native_build(probes):
    native, wasm = probes
    native_runs = outputs(native)
    wasm_runs = outputs(wasm)
    for seed, (want, got) in enumerate(zip(native_runs, wasm_runs), 1):
        assert len(want) == LINKS // CHUNKS and len(got) == len(want)
        for number, (a, b) in enumerate(zip(want, got)):
            if a != b:
                diff = difflib.unified_diff(detail(native, number, seed), detail(wasm, number, seed),
                                            "native", "browser build", lineterm="")
                raise AssertionError(f"link {number} of seed {seed} differs:\n" + "\n".join(diff))
