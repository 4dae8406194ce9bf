// The tags that the entity readers understand, as numbers.
//
// A large report carries millions of tag lines, and the region and unit
// readers decide what each one means. Comparing every tag against a chain of
// names would dominate reading, so each tag is turned once into a number from
// this table (through its lookupKey, so "Groesse" and "Gr\xF6\xDF" "e" meet) and
// the readers switch on the number.
#pragma once

#include <cstdint>
#include <string_view>

namespace tavelin {

// In table order; the numbers are stable within one build only.
enum class KnownTag : int16_t {
    None = -1,  // not in the table
    Alias = 0,
    Anzahl,
    Anderepartei,
    Aura,
    Auramax,
    Baeume,
    Bauern,
    Belagert,
    Beschr,
    Besitzer,
    Belagerer,
    Bewacht,
    Burg,
    Capacity,
    Cargo,
    Default,
    Eisen,
    EjcOrdersConfirmed,
    Folgt,
    Groesse,
    Gruppe,
    Herb,
    Hero,
    Hp,
    Hunger,
    Insel,
    Kampfstatus,
    Kapazitaet,
    Kapitaen,
    Kueste,
    Ladung,
    Laen,
    Lohn,
    Mallorn,
    MaxLadung,
    Name,
    Partei,
    Parteitarnung,
    Pferde,
    Prozent,
    Privat,
    Rekruten,
    Richtung,
    Runde,
    Schaden,
    Schiff,
    Silber,
    Schoesslinge,
    Steine,
    Strasse,
    Tarnung,
    Temp,
    Terrain,
    Typ,
    Typprefix,
    Unaided,
    Unterh,
    Unterhalt,
    Verkleidung,
    Verorkt,
    Verraeter,
    Visibility,
    WahrerTyp,
    Weight,
    TNorden,
    TSueden,
    TOsten,
    TWesten,
    NNorden,
    NSueden,
    NOsten,
    NWesten,
    Parteiname,
    MaxLuxus,
    Count
};

// The number of a tag as written in a report, or KnownTag::None.
KnownTag findKnownTag(std::string_view tag);

// The table's spelling of a known tag ("Baeume"); empty for None.
std::string_view knownTagName(KnownTag tag);

}  // namespace tavelin
