#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, checks the tree, then starts the installed programs
# with a fresh data folder: the first-run copy must come from PREFIX/share/quirenza.
#   verifica_installazione.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefisso="$tmp/prefisso"
errori=0
errore() {
    echo "ERRORE: $*" >&2
    errori=$((errori + 1))
}

cmake --install "$build" --prefix "$prefisso" >"$tmp/install.log"
cd "$prefisso"

for programma in quirenza tavenor quirenza-cli; do
    [ -x "bin/$programma" ] || errore "manca il programma bin/$programma"
done
[ -e bin/main ] && errore "bin/main non deve essere installato: il programma desktop e' quirenza"
[ -s share/quirenza/archivio_lotto.db ] || errore "manca share/quirenza/archivio_lotto.db"
[ -e bin/archivio_lotto.db ] && errore "l'archivio spedito va in share/quirenza, non in bin/"
grep -q "^License: GPL-3.0-or-later$" share/doc/quirenza/copyright ||
    errore "manca share/doc/quirenza/copyright con la licenza GPL-3.0-or-later"

for voce in share/applications/quirenza.desktop share/applications/quirenza-manuali.desktop; do
    if [ ! -f "$voce" ]; then
        errore "manca $voce"
        continue
    fi
    desktop-file-validate "$voce" || errore "$voce non supera desktop-file-validate"
    eseguibile="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$voce")"
    [ -x "bin/$eseguibile" ] || errore "$voce: Exec=$eseguibile non e' un programma installato"
    icona="$(sed -n 's/^Icon=//p' "$voce")"
    [ -s "share/icons/hicolor/scalable/apps/$icona.svg" ] || errore "$voce: manca l'icona SVG $icona"
    png="share/icons/hicolor/256x256/apps/$icona.png"
    file "$png" | grep -q "PNG image data, 256 x 256" || errore "$voce: $png non e' un PNG 256x256"
done

# The shipped archive gets a date of its own: the copy keeps it, which tells where it came from.
touch -d "2001-02-03 04:05:06" share/quirenza/archivio_lotto.db
export APPDATA="$tmp/dati"
copia="$APPDATA/QuirenzaEnterprise/archivio_lotto.db"

# Help needs no display and touches no data.
if ! QT_QPA_PLATFORM=nessuna bin/quirenza --help >"$tmp/aiuto.txt" 2>&1; then
    errore "quirenza --help non esce con 0"
fi
grep -q -- "--help" "$tmp/aiuto.txt" || errore "quirenza --help non stampa l'uso: $(cat "$tmp/aiuto.txt")"
[ -e "$APPDATA" ] && errore "quirenza --help ha creato la cartella dati"

bin/quirenza-cli last-date >"$tmp/cli.txt" || errore "quirenza-cli last-date: $(cat "$tmp/cli.txt")"
if [ ! -f "$copia" ]; then
    errore "il primo avvio non ha copiato l'archivio in $copia"
elif [ "$(stat -c %Y "$copia")" != "$(stat -c %Y share/quirenza/archivio_lotto.db)" ]; then
    errore "la copia del primo avvio non viene da share/quirenza"
fi

[ "$errori" -eq 0 ] || exit 1
echo "Installazione in $prefisso: albero, voci desktop, icone e primo avvio corretti."
