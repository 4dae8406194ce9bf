// Meta-commands: counters and reference parameters rewrite the command
// text, and what a command may not do there.
#include <gtest/gtest.h>

#include "script/definition.h"
#include "script/statement_executor.h"
#include "script_test_support.h"

namespace tavelin {
namespace {

// Runs command lines through runMetaCommand and compares two results, the text it leaves in the
// string passed to it and the lines it writes. A table row holds the command and both
// expectations, and the suites feed the rows to one parameterised test, which loads its procedures
// afresh for the #call rows. Because the text carries the state from one run to the next, a row
// shows a single step of a counter. The last test stands apart and checks that equal texts share
// one prepared form.
struct Case {
    const char* command;
    // Equal to the command wherever a refusal or a finished counter must leave the text alone.
    const char* rewritten;
    // Output lines joined by line breaks, empty when the command writes nothing. A text line keeps
    // a space after its last word, hence "X ".
    const char* output;
};

class MetaCommandTest : public testing::ScriptTest, public ::testing::WithParamInterface<Case> {};

TEST_P(MetaCommandTest, RewritesItsText) {
    // The procedures called by the #call rows. grow appends by assigning at index $a.size: from []
    // it fills index 0 with 'x y', then index 1 with [1.5,-2]. keyed puts a dictionary into its
    // first parameter and still increments the second, so one call has both a value that cannot be
    // written back and one that can.
    ASSERT_TRUE(load("#proc inc &$n\n{\n$n=$n+1\n}\n"
                     "#proc exclaim &$s\n{\n$s=$s+'!'\n}\n"
                     "#proc grow &$a\n{\n$a[$a.size]='x y'\n$a[$a.size]=[1.5,-2]\n}\n"
                     "#proc keyed &$a &$n\n{\n#dict $d\n$d['k']=1\n$a=$d\n$n=$n+1\n}\n"));
    // A string of its own, since the command is rewritten in place.
    std::string text = GetParam().command;
    const std::string file = "r.cr";
    CValArray out;
    // The file name and the 7 come back in the reports as "r.cr(7)".
    runMetaCommand(text, file, 7, &out, MetaHome::OrderLine);
    EXPECT_EQ(text, GetParam().rewritten);
    EXPECT_EQ(testing::joinLines(out), GetParam().output);
}

// A block runs when its countdown reaches zero, so #after 1 runs and #after 3 only becomes 2.
// #every counts its second number down and reloads it from the first: 3 1 runs and becomes 3 3,
// while 3 3 becomes 3 2 and stays silent. #next runs the block on the way down, from 2 to 1, and
// at 0 just reports its end. The lowest count, -2147483647, stays where it is. A brace glued to
// its word, as in {ARBEITE, does not open a block and is reported.
INSTANTIATE_TEST_SUITE_P(
    Counters, MetaCommandTest,
    ::testing::Values(
        Case{"// #after 3 { ARBEITE }", "// #after 2 { ARBEITE }", ""},
        Case{"// #after 1 { ARBEITE }", "// abgelaufen: #after 0 { ARBEITE }",
             "; INFO: #after ist abgelaufen!\nARBEITE "},
        Case{"//   #after 1 {ARBEITE:LERNE X}", "// #after 0 {ARBEITE : LERNE X}",
             "; INFO: #after ist abgelaufen!\n"
             "; r.cr(7) : FEHLER: '{' zu Beginn eines Komandoblocks erwartet!\n"
             "; r.cr(7) : FEHLER: Ausdruck ungueltig 'X}': Syntaktischer Fehler. Invalides "
             "Zeichen: 0x7d\n; LERNE X} "},
        Case{"//#after 2 { X }", "// #after 1 { X }", ""},
        Case{"// #next 2 { X }", "// #next 1 { X }", "X "},
        Case{"// #next 0 { X }", "// #next 0 { X }", "; INFO: #next ist abgelaufen!"},
        Case{"// #every 3 1 { X }", "// #every 3 3 { X }", "X "},
        Case{"// #every 3 3 { X }", "// #every 3 2 { X }", ""},
        Case{"// #forever { X } ; Notiz", "// #forever { X } ; Notiz", "X "},
        Case{"// #after 2147483647 { X }", "// #after 2147483646 { X }", ""},
        Case{"// #every 2 -2147483647 { X }", "// #every 2 -2147483647 { X }", ""}));

// A count the 32-bit counters cannot hold is refused: nothing runs, and the
// text stays as written, so the next run refuses it again instead of
// reading a different number.
INSTANTIATE_TEST_SUITE_P(
    HugeCounts, MetaCommandTest,
    ::testing::Values(
        Case{"// #after 99999999999 { X }", "// #after 99999999999 { X }",
             "; r.cr(7) : FEHLER: Die Zahl '99999999999' fuer #after liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!"},
        Case{"// #after 2147483648 { X } else { Y }", "// #after 2147483648 { X } else { Y }",
             "; r.cr(7) : FEHLER: Die Zahl '2147483648' fuer #after liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!"},
        Case{"// #next 99999999999 { X }: Y", "// #next 99999999999 { X }: Y",
             "; r.cr(7) : FEHLER: Die Zahl '99999999999' fuer #next liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!\nY "},
        Case{"// #next '-99999999999' { X }", "// #next '-99999999999' { X }",
             "; r.cr(7) : FEHLER: Die Zahl ''-99999999999'' fuer #next liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!"},
        Case{"// #every 99999999999 1 { X }", "// #every 99999999999 1 { X }",
             "; r.cr(7) : FEHLER: Die Zahl '99999999999' fuer #every liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!"},
        Case{"// #every 3 99999999999 { X }", "// #every 3 99999999999 { X }",
             "; r.cr(7) : FEHLER: Die Zahl '99999999999' fuer #every liegt ausserhalb von "
             "-2147483647 bis 2147483647, der Befehl wird uebergangen!"}));

// The argument is a literal in the command, so the new value replaces that word: inc 5 becomes inc
// 6. A quote inside a string has to be escaped again, and 1.5 comes back as 1.500. Rewriting also
// reduces the gaps between words to one space and drops trailing ones.
INSTANTIATE_TEST_SUITE_P(
    ReferenceParameters, MetaCommandTest,
    ::testing::Values(
        Case{"// #call inc 5", "// #call inc 6", ""},
        Case{"// #call exclaim 'it\\'s'", "// #call exclaim 'it\\'s!'", ""},
        Case{"//  #call   inc 5  ", "// #call inc 6", ""},
        // An array goes back as the literal that the next run reads again.
        Case{"// #call grow []", "// #call grow ['x y',[1.500,-2]]", ""},
        Case{"// #call grow ['it\\'s',3]", "// #call grow ['it\\'s',3,'x y',[1.500,-2]]", ""}));

// What no word can hold leaves its argument as written; the other
// reference parameters are written back all the same.
INSTANTIATE_TEST_SUITE_P(
    UnwritableReferences, MetaCommandTest,
    ::testing::Values(Case{"// #call keyed 0 5", "// #call keyed 0 6",
                           "; r.cr(7) : FEHLER: Der Wert von '$a' laesst sich nicht in den Befehl "
                           "'#call keyed' zurueckschreiben, das Argument bleibt unveraendert!"}));

// The text stays as written in these rows, but what stands before the fault may already have run:
// X and A are written ahead of the report about the brace.
INSTANTIATE_TEST_SUITE_P(
    Refused, MetaCommandTest,
    ::testing::Values(
        Case{"// #while 0 { X }", "// #while 0 { X }",
             "; r.cr(7) : FEHLER: #while ist nur in Prozeduren erlaubt!"},
        Case{"// #return", "// #return", "; r.cr(7) : FEHLER: #return direkt im Zug verwendet!"},
        Case{"// X }", "// X }", "X \n; r.cr(7) : FEHLER: Unerwartetes '}' gefunden!"},
        Case{"// #if 1 { A", "// #if 1 { A",
             "A \n; r.cr(7) : FEHLER: '}' am Ende eines Komandoblocks erwartet!"}));

// Compares addresses, not contents: the same text must yield the same prepared object, and a
// changed counter makes a different text with an object of its own. The cache is emptied first so
// that earlier tests cannot supply the entry, and again at the end because this test has no
// fixture to do it.
TEST(MetaCommandWords, AreSplitOncePerText) {
    clearPreparedMetaCommands();
    auto a = preparedMetaCommand("// #after 2 { X }");
    auto b = preparedMetaCommand("// #after 2 { X }");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_NE(a.get(), preparedMetaCommand("// #after 1 { X }").get());
    clearPreparedMetaCommands();
}

}  // namespace
}  // namespace tavelin
