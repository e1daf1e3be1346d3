#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from the build tree and checks its name, contents and fields.
#   verifica_pacchetto_deb.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
versione="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
errori=0
errore() {
    echo "ERRORE: $*" >&2
    errori=$((errori + 1))
}

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log" >&2
    exit 1
fi
pacchetto="$tmp/quirenza_${versione}_$(dpkg --print-architecture).deb"
if [ ! -f "$pacchetto" ]; then
    ls "$tmp" >&2
    echo "ERRORE: manca $(basename "$pacchetto")" >&2
    exit 1
fi

dpkg-deb -c "$pacchetto" | awk '{print $NF}' >"$tmp/contenuto.txt"
for voce in ./usr/bin/quirenza ./usr/bin/tavenor ./usr/bin/quirenza-cli \
    ./usr/share/quirenza/archivio_lotto.db \
    ./usr/share/applications/quirenza.desktop ./usr/share/applications/quirenza-manuali.desktop \
    ./usr/share/icons/hicolor/scalable/apps/quirenza.svg \
    ./usr/share/icons/hicolor/256x256/apps/quirenza.png \
    ./usr/share/icons/hicolor/scalable/apps/quirenza-manuali.svg \
    ./usr/share/icons/hicolor/256x256/apps/quirenza-manuali.png; do
    grep -qxF "$voce" "$tmp/contenuto.txt" || errore "il pacchetto non contiene $voce"
done
grep -qx './usr/bin/main' "$tmp/contenuto.txt" && errore "il pacchetto contiene /usr/bin/main"

dipendenze="$(dpkg-deb -f "$pacchetto" Depends)"
# Library package names as on Debian 12 and on Ubuntu (where some carry a t64 suffix).
for libreria in 'libqt6widgets6' 'libqt6charts6' 'libqt6gui6' 'libsqlite3-0' 'libcurl4' \
    'libzip[0-9]+' 'qt6-qpa-plugins'; do
    grep -Eq "(^|, )${libreria}(t64)?( |,|$)" <<<"$dipendenze" ||
        errore "Depends non nomina $libreria: $dipendenze"
done
for campo in Maintainer Section Description; do
    [ -n "$(dpkg-deb -f "$pacchetto" "$campo")" ] || errore "campo $campo vuoto"
done

[ "$errori" -eq 0 ] || exit 1
echo "$(basename "$pacchetto"): contenuto e dipendenze corretti."
echo "Depends: $dipendenze"
