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
    ./usr/share/icons/hicolor/256x256/apps/quirenza-manuali.png \
    ./usr/lib/systemd/user/quirenza-aggiorna.service \
    ./usr/lib/systemd/user/quirenza-aggiorna.timer; do
    grep -qxF "$voce" "$tmp/contenuto.txt" || errore "il pacchetto non contiene $voce"
done
grep -qx './usr/bin/main' "$tmp/contenuto.txt" && errore "il pacchetto contiene /usr/bin/main"
# The nightly update runs the installed command line, and nothing switches it on by itself.
dpkg-deb --fsys-tarfile "$pacchetto" | tar -xO ./usr/lib/systemd/user/quirenza-aggiorna.service |
    grep -qx 'ExecStart=quirenza-cli aggiorna --notifica' ||
    errore "il servizio non avvia quirenza-cli aggiorna --notifica"
dpkg-deb --fsys-tarfile "$pacchetto" | tar -xO ./usr/lib/systemd/user/quirenza-aggiorna.timer |
    grep -qx 'Persistent=true' || errore "il timer non recupera le sere perse"
for script in postinst preinst; do
    dpkg-deb -I "$pacchetto" "$script" 2>/dev/null | grep -q 'systemctl' &&
        errore "il pacchetto accende da solo l'aggiornamento automatico ($script)"
done

# The licence, in Debian's machine-readable copyright format: a header naming the format, each
# Files paragraph with its Copyright and License, each licence it names spelled out once.
verifica_copyright() {
    awk '
        function chiudi() {
            if (campi["Files"] != "") {
                if (campi["Copyright"] == "") problema("Files " campi["Files"] " senza Copyright")
                if (campi["License"] == "") problema("Files " campi["Files"] " senza License")
                usate[campi["License"]] = 1
            } else if (paragrafo > 1 && campi["License"] != "" && testo_licenza) {
                spiegate[campi["License"]] = 1
            }
            delete campi
            testo_licenza = 0
            campo = ""
        }
        function problema(testo) { print "copyright: " testo; errori++ }
        NR == 1 && $0 != "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" {
            problema("la prima riga non nomina il formato 1.0: " $0)
        }
        /@[A-Z_]+@/ { problema("segnaposto non sostituito: " $0) }
        /^$/ { if (campo != "") chiudi(); next }
        /^[ \t]/ {
            if (campo == "") problema("riga di continuazione senza campo: " $0)
            if (campo == "License") testo_licenza = 1
            next
        }
        /^[A-Za-z][A-Za-z0-9-]*:/ {
            if (campo == "") paragrafo++
            campo = substr($0, 1, index($0, ":") - 1)
            valore = substr($0, index($0, ":") + 1)
            sub(/^[ \t]+/, "", valore)
            campi[campo] = valore
            next
        }
        { problema("riga che non è un campo: " $0) }
        END {
            if (campo != "") chiudi()
            for (nome in usate) if (!(nome in spiegate)) problema("licenza " nome " senza testo")
            if (!("GPL-3.0-or-later" in usate)) problema("nessun file sotto GPL-3.0-or-later")
            exit errori > 0
        }' "$1"
}
copyright=./usr/share/doc/quirenza/copyright
if grep -qxF "$copyright" "$tmp/contenuto.txt"; then
    dpkg-deb --fsys-tarfile "$pacchetto" | tar -xOf - "$copyright" >"$tmp/copyright"
    verifica_copyright "$tmp/copyright" >&2 || errore "$copyright non segue il formato di Debian"
else
    errore "il pacchetto non contiene $copyright"
fi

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
