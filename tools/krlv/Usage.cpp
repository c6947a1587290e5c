/*
 * Holds krlv's help text and the path that prints it on the error output with the usage exit code.
 * The whole page goes through Tr as a single text.
 */
#include "Usage.h"

#include "KrlvExit.h"
#include "Messages.h"

#include <iostream>

// Run prints this page on standard output for --help or -h and returns 0. UsageError prints it on
// the error output. The pointer Tr returns is used after this function returns, so it must stay
// valid for as long as callers write it.
const char *UsageText()
{
    // The raw string keeps its layout exactly as written. Each command starts two spaces in, and
    // explanations start in the 39th column. Long synopses continue on indented lines under the
    // command name, and their explanation goes on the lines that follow. The entries mirror what
    // the commands accept: estimate's six positionals, the flags of new, export, count and import,
    // and the photo and workbook commands that Run hands to the helper program. An option added to
    // a command's rules belongs in this text as well. For example, labels takes --size WxH from 10
    // to 300 mm, by default 62x29, the same form PrintOutcomeMessage lists.
    return Tr(R"(usage: krlv COMMAND ARGUMENTS

  krlv estimate P0 P1 P2 P3 P4 P5   chip count estimate from the six measurements
                                    (mm: reel min, reel max, chip thickness, chip pitch,
                                    thickness one side; final remaining ratio)
  krlv new [--force] FILE           write a record file holding the one default record;
                                    --force replaces an existing file
  krlv check FILE                   read FILE as the program does and report the result
  krlv export [--csv] FILE          print the records of FILE as JSON, or as CSV
  krlv export --xlsx -o OUT.xlsx [--force] FILE
                                    write the records of FILE as a workbook, with each
                                    one's count and tape length
  krlv count [--csv] [-H] FILE...   print each record's number, name and chip count
                                    estimate, tab-separated, or as CSV; with several
                                    files or -H each row begins with its file's name
  krlv count --xlsx -o OUT.xlsx [--force] [-H] FILE...
                                    write the counts as a workbook ending in a totals row
  krlv import IN -o OUT [--force] [--strict]
                                    make the record file OUT from the JSON of export or a CSV
                                    with the header of export --csv (IN "-": standard
                                    input); --force replaces an existing OUT; a name a
                                    spreadsheet seems to have made a number or a date of
                                    is warned of, and refused with --strict
  krlv measure PHOTO --flange X,Y X,Y X,Y... --roll X,Y... --hub X,Y... --flange-mm MM
              [--snap] [--auto] [--json] [--tape P2 P3 P5] [--layers]
                                    measure the reel on its photo: points on the flange's
                                    rim, the wound tape's outer edge and the hub's edge, in
                                    the photo's pixels (six or more fit an ellipse, three or
                                    more a circle), scaled by the flange's diameter; prints
                                    p0 (hub), p4 (thickness one side), roll_mm, mm_per_px;
                                    --snap moves each point onto the rim beside it; --auto
                                    finds the outlines not given on the photo, and refuses
                                    when it cannot; --json adds p4_low and p4_high, the range
                                    of p4 the photo supports; --tape adds the count and the
                                    counts over that range, two where it crosses a turn;
                                    --layers measures the tape's layers where they show as
                                    rings between the hub and the roll: layer_mm (the chip
                                    thickness P2 they give), layer_spread_mm, layer_rays and
                                    layers (p4 / layer_mm), or why they were not measured
  krlv scan PHOTO [--label] [--json]
                                    the codes on the photo (Data Matrix, QR, PDF417, Code 128):
                                    each one's format and content, the label layout it is in
                                    (ISO/IEC 15434, LCSC, TME, Panasonic, data identifiers)
                                    and the label's fields it holds, one name=value line each;
                                    --label merges the fields of all the codes into one label,
                                    those of the code with most fields first
  krlv scan --text TEXT [--label] [--json]
                                    a label's content as a handheld scanner types it (TEXT
                                    "-": standard input), shown as one label, as with --label
  krlv labels FILE -o OUT.pdf [--force] [--size WxH] [--record N]...
  krlv labels FILE --printer QUEUE [--size WxH] [--record N]...
                                    labels for partial reels as a PDF, one page per record
                                    (all by default; N from 1), each page WxH mm (10 to 300,
                                    default 62x29): the name, the estimated count, the date and
                                    a Data Matrix of them; a record that describes no reel gets
                                    none and is named; --force replaces an existing OUT.pdf;
                                    --printer prints them on the print queue QUEUE, on its own
                                    label of that size (die-cut where it offers die-cut labels),
                                    and refuses a size it does not offer, naming those it does
  krlv calibrate P0 P1 P3 P4 P5 --count N
                                    the tape thickness P2 (0.05 to 5.00 mm) whose estimate
                                    is nearest the count N on a full reel's label; prints
                                    P2 and its count
  krlv photos FILE PHOTO... [--parts PARTS.csv] [--flange-mm D] [--tape P2 P3 P5]
              [--jobs N] [--json]
                                    one record per reel photo, added to FILE (made where
                                    missing): the outlines found, the label read (the name is
                                    its part number, else the photo's file name), the part's
                                    settings taken from PARTS.csv (by default the user's part
                                    settings), else D and P2 P3 P5, the hub and the thickness
                                    one side measured, the chips counted; prints each record's
                                    number, name and count, and why it needs a look (exit code
                                    1 then); adds none when FILE lacks room for them all;
                                    --jobs works on N photos at once (by default as many as
                                    there are cores); --json prints the records as a list
  krlv photos --stream PHOTO... [--parts PARTS.csv] [--flange-mm D] [--tape P2 P3 P5]
              [--jobs N]
                                    the same without a file: a JSON line per photo with its
                                    six values, in the photos' order, each once it is done
  krlv --help                       show this text

  CSV is written in UTF-8 with a byte-order mark; --encoding cp932 writes code page 932
  instead. import reads a CSV with a byte-order mark or in valid UTF-8 as UTF-8, any other
  as code page 932; --encoding utf-8 or cp932 says which it is. A CSV must have the columns
  name and p0 to p5. A workbook is for people: names stay text, numbers are numbers. CSV and
  JSON are for scripts. --force replaces an existing workbook.
)");
}

// Every command path that finds its arguments wrong returns through here. The page goes to the
// error output, so standard output carries none of it, and the caller gets KRLV_EXIT_USAGE to use
// as the exit code.
int UsageError()
{
    std::cerr << UsageText();
    return KRLV_EXIT_USAGE;
}
