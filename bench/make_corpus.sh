#!/usr/bin/env bash
# Builds the benchmark corpus from the SD files of Debian's rdkit-data:
#   large.sdf      the records that fit a 63-atom table (V2000, 1-63 atoms),
#                  cycled to 100,000 records (about 250 MB);
#   large-10k.sdf  its first 10,000 records, to show that memory stays flat;
#   druglike.sdf   the ligand sets among them, cycled to 2,000 records;
#   smiles.smi     the SMILES files of the same package (NCI, ChEMBL and WEHI
#                  sets, about 16,000 molecules), "SMILES name" a line.
# Usage: bench/make_corpus.sh [OUTDIR]   (default build/corpus; generated,
# never committed). Records that are already there are not rebuilt.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../build/corpus}
records=${VYL_CORPUS_RECORDS:-100000}
druglike_records=${VYL_DRUGLIKE_RECORDS:-2000}
data=/usr/share/RDKit

# Ligands of three drug targets: the drug-like part.
ligands=(
  "$data/Projects/DbCLI/testData/bzr.sdf"
  "$data/Contrib/Fastcluster/testdata/cdk2.sdf"
  "$data/Contrib/PBF/testData/egfr.sdf"
)
others=(
  "$data/Projects/DbCLI/testData/pubchem.200.sdf"
  "$data/Data/NCI/first_200.props.sdf"
)

if [[ ! -r ${ligands[0]} ]]; then
  if [[ $(id -u) -eq 0 ]]; then
    apt-get install -y rdkit-data >/dev/null
  else
    echo "make_corpus: rdkit-data is not installed (apt-get install rdkit-data)" >&2
    exit 1
  fi
fi

mkdir -p "$out"

# Prints the records of the given files that fit, cycled to $1 records.
# Line endings are normalised to LF; a record ends at its "$$$$" line.
fit_and_cycle() {
  local count=$1
  shift
  awk -v want="$count" '
    { sub(/\r$/, "") }
    { rec = rec $0 "\n"; ++line }
    line == 4 { atoms = substr($0, 1, 3) + 0; v2000 = index($0, "V2000") > 0 }
    $0 == "$$$$" {
      if (v2000 && atoms >= 1 && atoms <= 63) kept[n++] = rec
      rec = ""; line = 0; atoms = 0; v2000 = 0
    }
    END {
      if (n == 0) { print "make_corpus: no record fits" > "/dev/stderr"; exit 1 }
      for (i = 0; i < want; ++i) printf "%s", kept[i % n]
      printf "make_corpus: %d records fit, cycled to %d\n", n, want > "/dev/stderr"
    }' "$@"
}

build() {
  local file=$1 count=$2
  shift 2
  if [[ -s $file ]] && [[ $(grep -c '^\$\$\$\$$' "$file") -eq $count ]]; then
    echo "make_corpus: $file is up to date"
    return
  fi
  fit_and_cycle "$count" "$@" >"$file.tmp"
  mv "$file.tmp" "$file"
  echo "make_corpus: wrote $file ($(du -m "$file" | cut -f1) MB)"
}

build "$out/large.sdf" "$records" "${ligands[@]}" "${others[@]}"
build "$out/large-10k.sdf" $((records / 10)) "${ligands[@]}" "${others[@]}"
build "$out/druglike.sdf" "$druglike_records" "${ligands[@]}"

# The SMILES sets: NCI (tab-separated), a ChEMBL series (blank-separated)
# and the WEHI screening set (quoted CSV).
smiles_out=$out/smiles.smi
if [[ -s $smiles_out ]]; then
  echo "make_corpus: $smiles_out is up to date"
else
  {
    awk -F'\t' 'NF >= 1 && $1 != "" { print $1 " nci-" $2 }' "$data/Data/NCI/first_5K.smi"
    awk '$1 != "" { print $1 " chembl-" $2 }' "$data/Contrib/FreeWilson/data/CHEMBL2321810.smi"
    awk -F',' '{ gsub(/"/, ""); if ($1 != "") print $1 " " $2 }' "$data/Data/Pains/test_data/wehi_mols.csv"
  } >"$smiles_out.tmp"
  mv "$smiles_out.tmp" "$smiles_out"
  echo "make_corpus: wrote $smiles_out ($(wc -l <"$smiles_out") SMILES)"
fi
