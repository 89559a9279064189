# Copies the bundled catalogue from FROM into the player's data directory TO. The catalogue
# files are replaced; the favourites are copied only where none exist yet.
file(MAKE_DIRECTORY ${TO})
foreach(name tv.dat sys1.dat radio.dat sys2.dat cams.dat sys3.dat quillomain.ver)
  file(COPY_FILE ${FROM}/${name} ${TO}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name fav.dat sys4.dat)
  if(NOT EXISTS ${TO}/${name})
    file(COPY_FILE ${FROM}/${name} ${TO}/${name})
  endif()
endforeach()
