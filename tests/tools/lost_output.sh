#!/bin/sh
# What the tools do when they cannot read their input or deliver their output: an error on
# standard error and a failing exit status, never a quiet success; a file they were asked to
# write is never removed or left half written.
#   lost_output.sh CASE REPLAY LAB WORK [DOCS]
# REPLAY, LAB and DOCS are the programs ("-" or nothing for one a case does not use), WORK a
# folder of the case's own (made afresh), CASE one of the names below.
case_name=$1
replay=$2
lab=$3
work=$4
docs=${5:--}
# The cases redirect standard output; what this script says goes to the one it was given.
exec 3>&1
fail() {
    echo "FAIL ($case_name): $*" >&3
    exit 1
}

case $replay in /* | -) ;; *) replay=$PWD/$replay ;; esac
case $lab in /* | -) ;; *) lab=$PWD/$lab ;; esac
case $docs in /* | -) ;; *) docs=$PWD/$docs ;; esac
rm -rf "$work"
mkdir -p "$work" || fail "cannot make $work"
cd "$work" || fail "cannot enter $work"
printf 'Enter\n' > keys

# run EXPECTED_STATUS ERROR_PATTERN COMMAND...: runs the command with its standard error in
# ./err and checks both.
run() {
    expected=$1
    pattern=$2
    shift 2
    "$@" 2> err
    status=$?
    [ "$status" -eq "$expected" ] || fail "'$*' exits $status, not $expected: $(cat err)"
    grep -q "$pattern" err || fail "'$*' says '$(cat err)', not '$pattern'"
}

# No file is left beside the target: the new file the writer made is gone.
only_files() {
    listed=$(ls -A | sort | tr '\n' ' ')
    [ "$listed" = "$* " ] || fail "the folder holds '$listed', not '$* '"
}

case $case_name in
script_folder)
    mkdir folder
    run 2 "^error: cannot read the script folder: " "$replay" folder > out
    [ ! -s out ] || fail "a report for a folder: $(cat out)"
    ;;
script_unreadable)
    run 2 "^error: cannot read the script /proc/self/mem: " "$replay" /proc/self/mem > out
    [ ! -s out ] || fail "a report for an unreadable file"
    ;;
standard_input_folder)
    mkdir folder
    run 2 "^error: cannot read the script from standard input: " "$replay" - < folder > out
    [ ! -s out ] || fail "a report for a folder on standard input"
    ;;
script_too_large)
    # Blanks only: read in full, it would run as an empty script.
    head -c 16777217 /dev/zero | tr '\0' ' ' > big
    run 2 "^error: the script big is larger than 16 MiB" "$replay" big > out
    [ ! -s out ] || fail "a report for a script beyond the limit"
    head -c 16777216 /dev/zero | tr '\0' ' ' > big
    "$replay" big > out 2> err || fail "a script of exactly 16 MiB exits $?: $(cat err)"
    head -n 1 out | grep -q "^end waiting$" || fail "a script of 16 MiB reports '$(head -n 1 out)'"
    ;;
report_to_full_device)
    run 2 "^error: cannot write to standard output: No space left on device" \
        "$replay" keys > /dev/full
    ;;
report_to_closed_output)
    run 2 "^error: cannot write to standard output: " "$replay" keys >&-
    ;;
help_to_full_device)
    run 2 "^error: cannot write to standard output: " "$replay" --help > /dev/full
    ;;
picture_to_full_device)
    # The target is a link to the full device; mknod makes a device node of its own where that
    # is allowed.
    ln -s /dev/full linked
    run 1 "^error: cannot write the picture linked: No space left on device" \
        "$replay" --png linked keys > out
    [ -L linked ] || fail "the link to the device is gone"
    grep -q "^end waiting$" out || fail "no report beside the lost picture"
    if mknod node c 1 7 2> /dev/null; then
        run 1 "^error: cannot write the picture node: No space left on device" \
            "$replay" --png node keys > out
        [ -c node ] || fail "the device node is gone"
        only_files err keys linked node out
    else
        only_files err keys linked out
    fi
    ;;
picture_keeps_the_old_file)
    "$replay" --png old.png keys > /dev/null 2> err || fail "no first picture: $(cat err)"
    cp old.png before.png
    # A file size limit lets the picture be begun but not finished; the signal it raises is
    # ignored, so the write fails as on a full disk.
    (
        trap '' XFSZ
        ulimit -f 1
        "$replay" --png old.png keys > out 2> err
        echo $? > status
    )
    [ "$(cat status)" -eq 1 ] || fail "a picture cut short exits $(cat status): $(cat err)"
    grep -q "^error: cannot write the picture old.png: File too large" err ||
        fail "a picture cut short says '$(cat err)'"
    cmp -s old.png before.png || fail "the old picture was changed"
    only_files before.png err keys old.png out status
    ;;
picture_to_folder)
    mkdir folder
    run 1 "^error: cannot write the picture folder: it is a folder" \
        "$replay" --png folder keys > /dev/null
    [ -d folder ] || fail "the folder is gone"
    ;;
picture_to_null_device)
    "$replay" --png /dev/null keys > /dev/null 2> err || fail "/dev/null exits $?: $(cat err)"
    [ -c /dev/null ] || fail "/dev/null is gone"
    ;;
lab_to_full_device)
    echo board > commands
    run 1 "^error: cannot write to standard output: No space left on device" \
        "$lab" < commands > /dev/full
    ;;
lab_to_closed_output)
    echo board > commands
    run 1 "^error: cannot write to standard output: " "$lab" < commands >&-
    ;;
lab_standard_input_folder)
    mkdir folder
    run 1 "^error: cannot read standard input: " "$lab" < folder > /dev/null
    ;;
lab_help)
    "$lab" --help < /dev/null > out 2> err || fail "--help exits $?: $(cat err)"
    [ ! -s err ] || fail "--help says '$(cat err)'"
    grep -q "^usage: orvak-lab" out || fail "the help begins '$(head -n 1 out)'"
    grep -q "^| quit " out || fail "the help does not list the commands"
    ;;
lab_help_to_full_device)
    run 1 "^error: cannot write to standard output: No space left on device" \
        "$lab" --help < /dev/null > /dev/full
    ;;
lab_refuses_arguments)
    for argument in --hlep board -; do
        run 2 "^error: orvak-lab takes no argument but --help" "$lab" "$argument" < /dev/null > out
        [ ! -s out ] || fail "'$argument' answered on standard output: $(cat out)"
    done
    run 2 "^error: orvak-lab takes no argument but --help" "$lab" --help extra < /dev/null
    ;;
docs_help_to_full_device)
    run 1 "^error: cannot write to standard output: No space left on device" \
        "$docs" --help > /dev/full
    ;;
docs_help_to_closed_output)
    run 1 "^error: cannot write to standard output: " "$docs" --help >&-
    ;;
*)
    fail "no such case"
    ;;
esac
echo "$case_name: ok" >&3
