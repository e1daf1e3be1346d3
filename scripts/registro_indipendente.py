# SPDX-License-Identifier: GPL-3.0-or-later
"""A second, separate bookkeeper for the bet register, used by `scripts/confronta-registro`.

It knows only the rules a player is told: the slip's own lines are the ticket, each shot plays
the printed stakes times the spending plan's multiplier, a bet plays its wheel's draws from the
day it was recorded on (skipping that day's draws already stored, unchanged, when it was
recorded), each paired with the twin wheel's draw of the same day, up to the first win or the
stop-loss. Amounts are exact fractions, so the comparison is not blurred by float rounding.
"""

import math
import re
from dataclasses import dataclass, field
from fractions import Fraction

RUOTE = ["Bari", "Cagliari", "Firenze", "Genova", "Milano", "Napoli", "Palermo", "Roma",
         "Torino", "Venezia", "Nazionale"]
GEMELLE = {"Bari": "Venezia", "Venezia": "Bari", "Cagliari": "Palermo", "Palermo": "Cagliari",
           "Firenze": "Roma", "Roma": "Firenze", "Genova": "Torino", "Torino": "Genova",
           "Milano": "Napoli", "Napoli": "Milano", "Nazionale": "Roma"}

# Net prize per euro of the smallest play of each kind on one wheel.
NETTO_ESTRATTO = Fraction("10.334")
NETTO_AMBO = Fraction(230)
NETTO_TERNO = Fraction(4140)

# Stake multiplier of shots 1..6; later shots keep the last one.
MOLTIPLICATORI = [Fraction(1), Fraction(3, 2), Fraction(2), Fraction(3), Fraction(9, 2),
                  Fraction(6)]

IN_CORSO = "IN CORSO"
PERSA = "PERSA (STOP-LOSS)"
ANNULLATA = "ANNULLATA"


def vinta(colpo):
    return f"VINTA (Colpo {colpo})"


def interrotta(colpo):
    return f"INTERROTTA (Colpo {colpo})"


class DistintaIlleggibile(ValueError):
    pass


def moltiplicatore(colpo):
    return MOLTIPLICATORI[min(max(colpo - 1, 0), len(MOLTIPLICATORI) - 1)]


def posta_al_colpo(prima, colpo):
    """The first shot's stake grown by the shot's multiplier, rounded to the 0,50 grid with a
    quarter going up, never below 1,00."""
    doppia = prima * max(moltiplicatore(colpo), 1) * 2
    arrotondata = Fraction(math.floor(doppia + Fraction(1, 2)), 2)
    return max(arrotondata, Fraction(1))


def leggi_euro(testo):
    """An amount as the slip prints it: "1.234,50"."""
    if not re.fullmatch(r"\d{1,3}(\.\d{3})*,\d{2}", testo):
        raise DistintaIlleggibile(f"importo illeggibile: {testo!r}")
    return Fraction(testo.replace(".", "").replace(",", "."))


def nome_ruota(maiuscolo):
    for ruota in RUOTE:
        if ruota.upper() == maiuscolo:
            return ruota
    raise DistintaIlleggibile(f"ruota sconosciuta: {maiuscolo!r}")


@dataclass(frozen=True)
class RigaAmbata:
    ruota: str
    numeri: frozenset
    posta: Fraction


@dataclass(frozen=True)
class RigaTerzina:
    ruota: str
    numeri: frozenset
    posta: Fraction


@dataclass(frozen=True)
class Biglietto:
    ambate: tuple
    terzine: tuple

    def ruote(self):
        return {r.ruota for r in self.ambate + self.terzine}

    def numeri_giocati(self):
        return set().union(*(r.numeri for r in self.ambate + self.terzine))

    def costo(self, colpo):
        return (sum((posta_al_colpo(r.posta, colpo) for r in self.ambate), Fraction(0))
                + sum((posta_al_colpo(r.posta, colpo) for r in self.terzine), Fraction(0)))

    def vincita(self, colpo, estrazioni):
        """What the shot pays when `estrazioni` maps each wheel to its five numbers."""
        totale = Fraction(0)
        for riga in self.ambate:
            presi = len(riga.numeri & estrazioni[riga.ruota])
            totale += posta_al_colpo(riga.posta, colpo) * NETTO_ESTRATTO * presi / len(riga.numeri)
        for riga in self.terzine:
            presi = len(riga.numeri & estrazioni[riga.ruota])
            meta = posta_al_colpo(riga.posta, colpo) / 2
            totale += meta * NETTO_AMBO * math.comb(presi, 2) / 3
            totale += meta * NETTO_TERNO * math.comb(presi, 3)
        return totale


NETTO_PER_SORTE = {"estratto": NETTO_ESTRATTO, "ambo": NETTO_AMBO, "terno": NETTO_TERNO,
                   "quaterna": Fraction(110400), "cinquina": Fraction(5520000)}
NUMERI_PER_SORTE = {"estratto": 1, "ambo": 2, "terno": 3, "quaterna": 4, "cinquina": 5}


def posta_di_sorte_al_colpo(prima, colpo):
    """A player's own stake on one bet type grown by the shot's multiplier, on the 0,50 grid
    with a quarter going up (it never falls below the first shot's stake)."""
    doppia = prima * max(moltiplicatore(colpo), 1) * 2
    return Fraction(math.floor(doppia + Fraction(1, 2)), 2)


@dataclass(frozen=True)
class Schedina:
    """A player's own line: its numbers on its wheels, a stake for each bet type it plays,
    the same on every shot or grown with the spending plan."""
    numeri: frozenset
    ruote_giocate: tuple
    poste: tuple
    progressione: bool

    def ruote(self):
        return set(self.ruote_giocate)

    def poste_al_colpo(self, colpo):
        if not self.progressione:
            return dict(self.poste)
        return {sorte: posta_di_sorte_al_colpo(posta, colpo) for sorte, posta in self.poste}

    def costo(self, colpo):
        return sum(self.poste_al_colpo(colpo).values(), Fraction(0))

    def vincita(self, colpo, estrazioni):
        totale = Fraction(0)
        for sorte, posta in self.poste_al_colpo(colpo).items():
            k = NUMERI_PER_SORTE[sorte]
            combinazioni = math.comb(len(self.numeri), k) * len(self.ruote_giocate)
            for ruota in self.ruote_giocate:
                vincenti = math.comb(len(self.numeri & estrazioni[ruota]), k)
                totale += posta * NETTO_PER_SORTE[sorte] * vincenti / combinazioni
        return totale

    def numeri_giocati(self):
        return set(self.numeri)


RIGA_AMBATA = re.compile(r"^\s*• (\S+) € su ([A-Z]+) -> \[ (\d{2}), (\d{2}) \]$")
RIGA_TERZINA = re.compile(
    r"^\s*• Ticket (\d+): (\S+) € su ([A-Z]+) -> Ambo \((\S+)€\), Terno \((\S+)€\): "
    r"\[ (\d{2}) - (\d{2}) - (\d{2}) \]$")


def leggi_distinta(testo):
    """The ticket a slip prints: its ambata lines and its three-number tickets."""
    ambate, terzine = [], []
    for riga in testo.split("\n"):
        if m := RIGA_AMBATA.match(riga):
            numeri = frozenset(int(n) for n in m.group(3, 4))
            ambate.append(RigaAmbata(nome_ruota(m.group(2)), numeri, leggi_euro(m.group(1))))
        elif m := RIGA_TERZINA.match(riga):
            posta = leggi_euro(m.group(2))
            if leggi_euro(m.group(4)) * 2 != posta or leggi_euro(m.group(5)) * 2 != posta:
                raise DistintaIlleggibile(f"mezze poste diverse dalla posta: {riga!r}")
            numeri = frozenset(int(n) for n in m.group(6, 7, 8))
            terzine.append(RigaTerzina(nome_ruota(m.group(3)), numeri, posta))
        elif "€" in riga and "COSTO" not in riga:
            raise DistintaIlleggibile(f"riga di giocata non riconosciuta: {riga!r}")
    if not ambate:
        raise DistintaIlleggibile("nessuna riga di ambata")
    return Biglietto(tuple(ambate), tuple(terzine))


def chiave_data(testo):
    """A stored draw date as year-first text, whichever of the two stored forms it has."""
    testo = str(testo)
    if re.fullmatch(r"../../....", testo):
        return f"{testo[6:10]}-{testo[3:5]}-{testo[0:2]}"
    return testo


def numeri_validi(valori):
    numeri = []
    for valore in valori:
        if valore is None:
            return None
        testo = str(valore).strip()
        if not testo.isdigit() or not 1 <= int(testo) <= 90:
            return None
        numeri.append(int(testo))
    return frozenset(numeri)


def leggi_archivio(connessione):
    """{wheel: {date key: numbers}} of the valid stored draws; of two rows with one key the
    one stored last counts."""
    archivio = {ruota: {} for ruota in RUOTE}
    righe = connessione.execute(
        "SELECT data_estrazione, ruota, n1, n2, n3, n4, n5 FROM estrazioni_lotto ORDER BY id")
    for data, ruota, *valori in righe:
        nome = next((r for r in RUOTE if r.lower() == str(ruota).strip().lower()), None)
        numeri = numeri_validi(valori)
        if nome is not None and numeri is not None:
            archivio[nome][chiave_data(data)] = numeri
    return archivio


@dataclass(frozen=True)
class Colpo:
    """One shot played: the evening, what each played wheel drew, what it paid."""
    data: str
    estrazioni: tuple
    vinto: Fraction


@dataclass
class Conti:
    stato: str
    colpo: int
    giocato: Fraction
    incasso: Fraction
    impegnato: Fraction
    da_giocare: Fraction = Fraction(0)
    colpi_giocati: list = field(default_factory=list)


@dataclass
class Giocata:
    """One recorded bet as the player booked it, with its wheel's draw of the recording day
    if the archive already held it then."""
    id: int
    ruota: str
    max_colpi: int
    data: str
    biglietto: Biglietto
    costo_registrato: Fraction
    estrazione_del_giorno: frozenset
    metodo: str = ""
    chiusa: Conti = None

    def ruote_giocate(self):
        return self.biglietto.ruote() | {self.ruota}

    def estrazioni_da_giocare(self, archivio):
        """The evenings this bet plays, in date order, each with every played wheel's numbers;
        stops before the first evening that lacks one of them."""
        sue = archivio[self.ruota]
        for data in sorted(d for d in sue if d >= self.data):
            estrazioni = {r: archivio[r].get(data) for r in self.ruote_giocate()}
            # The wheel's draw of the recording day, stored and unchanged since, means the
            # evening was over when the bet was recorded, whatever happens to the twin's row.
            if data == self.data and self.estrazione_del_giorno == sue[data]:
                continue
            if any(n is None for n in estrazioni.values()):
                return
            yield data, estrazioni

    def conti(self, archivio):
        if self.chiusa is not None:
            return self.chiusa
        giocato = Fraction(0)
        giocate = []
        for colpo, (data, estrazioni) in enumerate(self.estrazioni_da_giocare(archivio), 1):
            giocato += self.costo_registrato if colpo == 1 else self.biglietto.costo(colpo)
            vinto = self.biglietto.vincita(colpo, estrazioni)
            giocate.append(Colpo(data, tuple(sorted((r, tuple(sorted(n)))
                                                    for r, n in estrazioni.items())), vinto))
            if vinto > 0:
                return Conti(vinta(colpo), colpo, giocato, vinto, Fraction(0),
                             colpi_giocati=giocate)
            if colpo == self.max_colpi:
                return Conti(PERSA, colpo, giocato, Fraction(0), Fraction(0),
                             colpi_giocati=giocate)
        # Still open: the first shot was bought at recording; after a draw the next shot is
        # the one to buy now, and what is committed runs from it to the stop-loss.
        prossimo = len(giocate) + 1
        if prossimo == 1:
            giocato = self.costo_registrato
        da_giocare = self.biglietto.costo(prossimo) if prossimo > 1 else Fraction(0)
        impegnato = sum((self.biglietto.costo(c) for c in range(max(prossimo, 2),
                                                                self.max_colpi + 1)), Fraction(0))
        return Conti(IN_CORSO, prossimo, giocato, Fraction(0), impegnato, da_giocare, giocate)

    def interrompi(self, archivio):
        conti = self.conti(archivio)
        giocati = max(len(conti.colpi_giocati), 1)
        self.chiusa = Conti(interrotta(giocati), conti.colpo, conti.giocato, Fraction(0),
                            Fraction(0), colpi_giocati=conti.colpi_giocati)

    def annulla(self, archivio):
        """Annulled bets keep no money and are never replayed."""
        conti = self.conti(archivio)
        self.chiusa = Conti(ANNULLATA, conti.colpo, Fraction(0), Fraction(0), Fraction(0),
                            colpi_giocati=conti.colpi_giocati)
