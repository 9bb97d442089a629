#!/usr/bin/env bash
# Publishing never writes into the file that an editor may have mapped.
source "$(dirname "$0")/support.sh"
cmake=$1 script=$2
published="$scratch/a folder/library"

publish() {
  echo "$1" >"$scratch/library"
  "$cmake" -DSOURCE="$scratch/library" -DFOLDER="$scratch/a folder" -P "$script"
}

publish old
ln "$published" "$scratch/mapped"
publish old
[[ $published -ef $scratch/mapped ]] || fail "an unchanged file was replaced"

publish new
[[ $(<"$published") == new ]] || fail "the new file was not published"
[[ $(<"$scratch/mapped") == old ]] || fail "the old file was written into"
[[ $(ls -A "$scratch/a folder") == library ]] || fail "something else was left in the folder"
