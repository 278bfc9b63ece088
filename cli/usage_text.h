// The text after the options in quandel-calc --help: examples, and what the exit statuses mean.
#pragma once

namespace quandel {

inline constexpr char kUsageFooter[] = R"(Fields (see --fields) take texts as typed into the window, e.g. a decimal comma:
  quandel-calc --set gap=0,6 --set ae=80 --set an=50 --set le=50 --set ve=4 --set mu=1800 --set material=PC40
Start-up in a folder that holds BaseCores.txt (and Quandel.ini, if any), then pick a core:
  quandel-calc --workdir ~/.local/share/quandel --core "ETD 39" --set gap=1,2 --json
A sweep of the gap, one design per line:
  for g in 0.4 0.6 0.8 1.0; do echo "{\"gap\":\"$g\",\"ae\":\"80\",\"an\":\"50\",\"le\":\"50\",\"ve\":\"4\",\"mu\":\"1800\",\"material\":\"PC40\"}"; done | quandel-calc --batch
Maintain a catalogue:
  quandel-calc --workdir DIR --add-core "42/21/15" --mode dims --set shape=0 --set material=N87 \
     --set dim_a=42 --set dim_b=30 --set dim_c=15 --set dim_d=12 --set dim_h=21 --set dim_low_h=15 --set mu=1800
  quandel-calc --workdir DIR --set shape=0 --remove-core "E 42/21/15"
From a test winding to the turns (10 test turns measured 25 uH), and a SPICE model of the choke:
  quandel-calc --workdir ~/.local/share/quandel --measured-l 25 --measured-turns 10 --current-limit 30
  quandel-calc --workdir ~/.local/share/quandel --spice choke.cir
The design report of the calculation, as PDF or (name ending in .html) as HTML:
  quandel-calc --workdir ~/.local/share/quandel --report card.pdf
Exit status:
  0  the calculation completed (warnings allowed); the list, the ranking or the batch's answers were printed
     (a batch line that is not a design is answered with {"error": ...})
  1  the calculation was stopped by a message; an addition or removal changed nothing; --load could not read
     its file; --save, --spice or --report could not write; --list could not read the catalogue; standard
     output could not be written (a full disk, an I/O error)
  2  usage error: an unknown option or field, a value that does not fit, an empty file name, a --workdir that
     is not a folder, a --core that is not listed, a --batch file that cannot be opened, no data for --shapes
     or --advise
  A reader that closes standard output early ends the run quietly, as SIGPIPE does (status 141 in a shell).)";

}  // namespace quandel
