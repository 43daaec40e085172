"""Structure files on a real Dask cluster (a scheduler and two worker
processes over TCP on this machine) give what the vylchem tool gives on one
machine, record for record and byte for byte."""

import gzip
import json
import os
import pickle
import signal
import subprocess
import sys
from pathlib import Path

import pytest

pytest.importorskip("distributed")

import vylchem  # noqa: E402
import vylchem.dask as vd  # noqa: E402
from conftest import DATA, EXAMPLES  # noqa: E402
import pandas as pd  # noqa: E402
from distributed import Client, wait  # noqa: E402

# Small partitions, so that the large file is cut into many.
BLOCKSIZE = 3000


def _start(args, log):
    return subprocess.Popen([sys.executable, "-m", *args], stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


@pytest.fixture(scope="module")
def cluster(tmp_path_factory):
    """A scheduler and two worker processes (no nannies: a killed worker stays
    dead); gives the scheduler's address and the worker processes."""
    folder = tmp_path_factory.mktemp("cluster")
    scheduler_file = folder / "scheduler.json"
    log = open(folder / "cluster.log", "w")
    processes = [_start(["distributed.cli.dask_scheduler", "--host", "127.0.0.1", "--port", "0", "--no-dashboard",
                         "--scheduler-file", str(scheduler_file), "--idle-timeout", "120"], log)]
    try:
        for name in ("w1", "w2"):
            processes.append(_start(["distributed.cli.dask_worker", "--scheduler-file", str(scheduler_file),
                                     "--name", name, "--nthreads", "1", "--no-nanny", "--no-dashboard",
                                     "--death-timeout", "30", "--local-directory", str(folder / name)], log))
        with Client(scheduler_file=str(scheduler_file), timeout=60) as client:
            client.wait_for_workers(2, timeout=60)
            address = client.scheduler.address
        yield address, processes[1:]
    finally:
        for process in reversed(processes):
            if process.poll() is None:
                process.send_signal(signal.SIGINT)
        for process in reversed(processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        log.close()


@pytest.fixture(scope="module")
def client(cluster):
    with Client(cluster[0]) as c:
        yield c


@pytest.fixture(scope="module")
def collection(tmp_path_factory):
    """Files of a collection, as paths relative to the folder it is in (the
    tool and the command run there): a large SD file with a bad record in
    the middle, a .gz file, a file with CRLF line ends and a plain-text one."""
    folder = tmp_path_factory.mktemp("collection")
    samples = (EXAMPLES / "data" / "samples.sdf").read_bytes()
    varied = (DATA / "draw_varied.sdf").read_bytes()
    (folder / "large.sdf").write_bytes(samples * 3 + (DATA / "records.sdf").read_bytes() + varied + samples * 2)
    with gzip.open(folder / "packed.sdf.gz", "wb") as out:
        out.write(samples + (DATA / "bad_number.sdf").read_bytes())
    (folder / "crlf.sdf").write_bytes(varied.replace(b"\n", b"\r\n"))
    (folder / "ethoxide.contab").write_bytes((DATA / "ethoxide.contab").read_bytes() * 40)
    return folder, ["large.sdf", "packed.sdf.gz", "crlf.sdf", "ethoxide.contab"]


def run(command, cwd):
    done = subprocess.run(command, capture_output=True, cwd=cwd, env={**os.environ, "PYTHONWARNINGS": "ignore"})
    messages = [line for line in done.stderr.decode().splitlines() if line.startswith("vylchem: ")]
    return done.returncode, done.stdout, messages


def tool_run(*args, cwd):
    path = os.environ.get("VYLCHEM_TOOL")
    if not path:
        pytest.skip("VYLCHEM_TOOL names no vylchem tool to compare with (CTest sets it)")
    return run([path, *map(str, args)], cwd)


def command_run(*args, cwd, scheduler):
    return run([sys.executable, "-m", "vylchem.dask", args[0], "--scheduler", scheduler, "--blocksize",
                str(BLOCKSIZE), *map(str, args[1:])], cwd)


def test_large_file_makes_many_partitions_and_gz_one(collection):
    folder, names = collection
    pieces = vylchem._core._cut_pieces(str(folder / "large.sdf"), None, BLOCKSIZE)[1]
    assert len(pieces) > 20
    assert len(vylchem._core._cut_pieces(str(folder / "packed.sdf.gz"), None, BLOCKSIZE)[1]) == 1


@pytest.mark.parametrize("form", [[], ["--json"]], ids=["text", "json"])
def test_command_prints_what_the_tool_prints(cluster, collection, form):
    folder, names = collection
    query = DATA / "benzene.mol"
    for args in (["info", *names], ["search", query, *names], ["search", "--smiles", "C(=O)O", *names]):
        expected = tool_run(*args, *form, cwd=folder)
        assert expected[0] == 1 and expected[1] and expected[2], args  # bad records are reported
        assert command_run(*args, *form, cwd=folder, scheduler=cluster[0]) == expected, args


def test_command_reports_files_it_cannot_read_as_the_tool(cluster, collection):
    folder, _ = collection
    (folder / "empty.sdf").write_bytes(b"")
    for args in (["info", "missing.sdf", "crlf.sdf"], ["info", "empty.sdf"]):
        expected = tool_run(*args, cwd=folder)
        assert expected[0] in (1, 2) and expected[2], args
        assert command_run(*args, cwd=folder, scheduler=cluster[0]) == expected, args


def test_frames_hold_the_tools_json_fields(client, collection, monkeypatch):
    folder, names = collection
    monkeypatch.chdir(folder)
    expected = [json.loads(line) for line in tool_run("info", *names, "--json", cwd=folder)[1].splitlines()]
    frame = vd.info(names, items=["PUBCHEM_COMPOUND_CID"], blocksize=BLOCKSIZE).compute()
    assert len(frame) == len(expected)
    for row, info in zip(frame.to_dict("records"), expected):
        if not info["ok"]:
            assert (row["file"], row["record"], row["ok"], row["error"]) == (info["file"], info["record"], False,
                                                                               info["error"])
            continue
        got = {key: row[key] for key in info if key not in ("props", "error")}
        assert got == {key: value for key, value in info.items() if key not in ("props", "error")}
        assert row["PUBCHEM_COMPOUND_CID"] == info["props"].get("PUBCHEM_COMPOUND_CID")

    hits = [json.loads(line) for line in tool_run("search", DATA / "benzene.mol", *names, "--json",
                                                  cwd=folder)[1].splitlines()]
    found = vd.search(names, DATA / "benzene.mol", blocksize=BLOCKSIZE).compute()
    good = found[found["ok"]]
    assert [(r["file"], r["record"], r["name"], r["atoms"]) for r in good.to_dict("records")] == [
        (h["file"], h["record"], h["name"], h["matched"]) for h in hits]
    assert list(found.loc[~found["ok"], "error"]) == list(frame.loc[~frame["ok"], "error"])


def test_bag_of_records_travels_whole(client, collection, monkeypatch):
    folder, names = collection
    monkeypatch.chdir(folder)
    records = vd.read(names, blocksize=BLOCKSIZE).compute()
    failed = [r for r in records if isinstance(r, vd.FailedRecord)]
    assert [f.error for f in failed] == list(vd.info(names, blocksize=BLOCKSIZE).compute().query("not ok")["error"])
    with pytest.warns(vylchem.RecordWarning):
        expected = [(m.file, m.record, m.name, m.smiles, dict(m.props), m.coords.tolist())
                    for name in names for m in vylchem.read(name, errors="skip")]
    molecules = [m for m in records if isinstance(m, vylchem.Molecule)]
    assert [(m.file, m.record, m.name, m.smiles, dict(m.props), m.coords.tolist()) for m in molecules] == expected
    again = pickle.loads(pickle.dumps(molecules[0]))
    assert again.to_sdf() == molecules[0].to_sdf()


def test_job_survives_a_killed_worker(cluster, client, collection, monkeypatch):
    """The results a worker holds are lost with it; the scheduler computes
    them again on the other worker and the job ends with the same rows."""
    folder, names = collection
    monkeypatch.chdir(folder)
    frame = vd.info(names, blocksize=BLOCKSIZE)
    expected = frame.compute()
    parts = client.compute(frame.to_delayed())
    wait(parts)
    holders = {worker for workers in client.who_has(parts).values() for worker in workers}
    assert len(holders) == 2  # both workers hold results of the job
    victim = cluster[1][0]
    victim.send_signal(signal.SIGKILL)
    victim.wait()
    got = pd.concat(client.gather(parts))
    pd.testing.assert_frame_equal(got, expected)
