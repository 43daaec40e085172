"""Builds the vylchem package: CMake builds the extension module vylchem._core
from the library's sources in the repository around this folder, for the
interpreter that runs the build."""

import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent.parent


def project_version():
    """The library's version, which the package shares."""
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(vylchem VERSION ([0-9.]+)", text).group(1)


class CMakeBuild(build_ext):
    def build_extension(self, ext):
        build = Path(self.build_temp).resolve() / "cmake"
        generator = ["-G", "Ninja"] if shutil.which("ninja") else []
        subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), *generator,
                        f"-DPython3_EXECUTABLE={sys.executable}", "-DCMAKE_BUILD_TYPE=Release",
                        "-DVYL_BUILD_PYTHON=ON", "-DVYL_BUILD_TESTS=OFF", "-DVYL_BUILD_CLI=OFF",
                        "-DVYL_BUILD_EXAMPLES=OFF"], check=True)
        # CMAKE_BUILD_PARALLEL_LEVEL in the environment sets the number of jobs.
        subprocess.run(["cmake", "--build", str(build), "--target", "vylchem_python"], check=True)
        built = next((build / "python" / "vylchem").glob("_core*"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    ext_modules=[Extension("vylchem._core", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
)
