# Writes the source of a book with FIGURES topics of one figure each to OUT.
set(text ".title Many Figures\n.docnum MANY-1\n.built 01/02/94 03:04:05\n.figures FIGURES Figures\n")
foreach(n RANGE 1 ${FIGURES})
    string(APPEND text ".topic ${n} Topic ${n}\n.figure f${n} Figure number ${n}\nText of topic ${n}.\n")
endforeach()
file(WRITE ${OUT} "${text}")
