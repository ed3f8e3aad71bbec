#!/bin/sh
# Checks the source layout (the README's): each folder of src/ feeds one library, the first four
# zozado_core and the rest zozado_gui, and includes only the folders listed before it, so no
# two folders include each other.
set -eu
cd "$(dirname "$0")/../src"
order="core providers generation presets ui pickers about main_window app"
status=0
position() { echo "$order" | tr ' ' '\n' | grep -nx "$1" | cut -d: -f1; }
for folder in $order; do
    mine=$(position "$folder")
    for included in $(grep -ho '^#include "[a-z_]*/' "$folder"/*.cpp "$folder"/*.h | sed 's/#include "//; s|/||' | sort -u); do
        [ "$included" = "$folder" ] && continue
        theirs=$(position "$included")
        if [ -z "$theirs" ] || [ "$theirs" -ge "$mine" ]; then
            echo "src/$folder includes src/$included, which does not come before it" >&2
            status=1
        fi
    done
done
core_folders="core providers generation presets"
for folder in $order; do
    if echo " $core_folders " | grep -q " $folder "; then wrong=zozado_gui; else wrong=zozado_core; fi
    if grep -q "$wrong" "$folder/CMakeLists.txt"; then
        echo "src/$folder feeds $wrong as well" >&2
        status=1
    fi
done
for folder in */; do
    folder=${folder%/}
    [ -n "$(position "$folder")" ] || { echo "src/$folder is not in the layout order" >&2; status=1; }
done
exit $status
