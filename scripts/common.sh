# Shared by the scripts in this folder: installing packages, building, and a display for tests.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

as_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo "$@"; fi
}

# need GROUP...: installs what is missing of those groups of scripts/packages.
need() {
    local group package missing=()
    for group in "$@"; do
        for package in $(sed -n "s/^$group //p" "$root/scripts/packages"); do
            [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
        done
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "Installing ${missing[*]}"
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build CONFIG TARGET...: builds in build/CONFIG. The configurations are those of CMakePresets.json.
build() {
    local config=$1
    shift
    need build
    case $config in windows-*) need cross && "$root/scripts/fetch-image-codecs" "$root/build/codecs" ;; esac
    # With PURLANE_AAX_SDK, the 64-bit Windows build also makes the AAX libraries.
    local options=()
    [ "$config" != windows-x86_64 ] || [ -z "${PURLANE_AAX_SDK:-}" ] || options=(-DPURLANE_AAX_SDK="$PURLANE_AAX_SDK")
    if [ ! -f "$root/build/$config/build.ninja" ] || [ ${#options[@]} -gt 0 ]; then
        cmake -S "$root" --preset "$config" --log-level=WARNING "${options[@]}" >/dev/null
    fi
    cmake --build "$root/build/$config" $(jobs) --target "$@"
}

# with_display COMMAND...: runs it on a display of its own. JUCE's windows need a window manager there.
with_display() {
    need display
    xvfb-run --auto-servernum --server-args='-screen 0 1920x1200x24 -noreset' bash -c '
        ready=$(mktemp -u)
        openbox --startup "touch $ready" >/dev/null 2>&1 &
        for _ in $(seq 200); do [ -e "$ready" ] && break; sleep 0.05; done
        rm -f "$ready"
        "$@"' with_display "$@"
}

# What scripts/run sets to restore its damaged clip: hum at 60 Hz with its odd harmonics, clicks, and hiss with
# a noise floor of -70 dB in every band (where the editor would learn it from the clip's quiet start).
demo_settings=("PLHum Enable=On" "Hum enable=On" "Hum #harm=5" "PLClick Enable=On" "Click enable=On"
    "PLNoise enable=On")
for band in $(seq 31); do demo_settings+=("Floor L $band=-70" "Floor R $band=-70"); done

# The five products: deliverable and product name.
products=("Purlane6:Purlane 6" "PLNoise6:PL Noise 6" "PLClick6:PL Click 6" "PLHum6:PL Hum 6" "PLGate6:PL Gate 6")

# jobs: the -j option of builds and test runs, from PURLANE_JOBS when set.
jobs() {
    [ -z "${PURLANE_JOBS:-}" ] || echo "-j$PURLANE_JOBS"
}

# sandbox: a home of its own for whatever runs next, so that no real user's folders are touched.
sandbox() {
    local folder
    folder=$(mktemp -d "${TMPDIR:-/tmp}/purlane-test.XXXXXX")
    export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
    export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/.config XDG_CACHE_HOME=$folder/home/.cache
    export TESSORIC_DATA_DIR=$folder/data WINEPREFIX=$folder/wine WINEDEBUG=-all
    mkdir -p "$HOME" "$TESSORIC_DATA_DIR"
    trap 'rm -rf "'"$folder"'"' EXIT
}

# data_for PRODUCT_NAME FOLDER: lays out a product's data folder (FOLDER/Tessoric/PRODUCT_NAME): the skin images
# in gui/ and the user manual, as far as the tree has them.
data_for() {
    local name=$1 folder=$2/Tessoric/$1
    mkdir -p "$folder/gui"
    if [ -d "$root/skin/gui" ]; then
        find "$root/skin/gui" -maxdepth 1 -name '*.png' -exec cp {} "$folder/gui/" \;
    fi
    if [ -d "$root/manual" ]; then
        find "$root/manual" -maxdepth 1 -name '*.pdf' -exec cp {} "$folder/" \;
    fi
}

# built_products CONFIG: the deliverable:name pairs of the products that build/CONFIG has made, in any format.
built_products() {
    local entry plugins=$root/build/$1/plugins
    for entry in "${products[@]}"; do
        local deliverable=${entry%%:*}
        if [ -d "$plugins/VST3/$deliverable.vst3" ] || [ -f "$plugins/VST2/$deliverable.so" ] ||
            [ -f "$plugins/VST2/$deliverable.dll" ]; then
            echo "$entry"
        fi
    done
    return 0
}
