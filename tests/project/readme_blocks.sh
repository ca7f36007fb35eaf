# Sourced by the tests that run the README's console blocks as they stand. In such a block a line that starts with
# "$ " is a command, and the rest is what the last one prints. Each block builds build/first_fix. What the functions
# run, they run through the command in the array `as_user`, if it holds one.
as_user=()

# Sets `commands` and `expected` from the README's console block number $2, counted from 1.
readme_block() {
  local block
  block=$(awk -v wanted="$2" '/^```console$/ { inside = ++count == wanted; next } inside && /^```$/ { exit } inside' "$1")
  commands=$(sed -n 's/^\$ //p' <<<"$block")
  expected=$(grep -v '^\$ ' <<<"$block")
  [ -n "$commands" ] && [ -n "$expected" ]
}

# Runs the commands in the folder $1. They must print what the README says, and build/first_fix must load libPelorusCE
# from the folder $2, whatever other copies there are.
run_readme_block() {
  # shellcheck disable=SC2016 # Expanded by the shell that runs the block.
  local output loads='ldd build/first_fix | grep -qF "libPelorusCE.so.2 => $LIBRARIES/" ||
    { echo "build/first_fix does not load libPelorusCE from $LIBRARIES"; exit 1; }'
  if ! output=$(cd "$1" && "${as_user[@]}" env LIBRARIES="$2" bash -euo pipefail -c "$commands"$'\n'"$loads" 2>&1); then
    printf '%s\nThe README'\''s lines failed.\n' "$output"
    return 1
  fi
  if [[ $output != *"$expected" ]]; then
    printf '%s\nThe README says that this ends with:\n%s\n' "$output" "$expected"
    return 1
  fi
}

# Builds the consumer project of the folder $1 in the folder $2, with the CMake arguments after them, and runs its two
# programs; the README's first program must print what the README says.
build_consumer() {
  local project=$1 folder=$2
  shift 2
  "${as_user[@]}" cmake -S "$project" -B "$folder" -G Ninja "$@" >/dev/null
  "${as_user[@]}" cmake --build "$folder" >/dev/null
  "${as_user[@]}" "$folder/consumer"
  [ "$("${as_user[@]}" "$folder/first_fix")" = "$expected" ]
}
