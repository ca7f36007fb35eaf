#include <pelorus/pelorus.h>
#include <stdio.h>

int main(void) {
  PelorusNmeaParser* parser = NmeaParser_New();
  NmeaParser_SetNoEvents(parser, 1); /* We ask for results, instead of being told. */
  NmeaParser_Parse(parser, u"$GPGLL,5128.6740,N,00000.0900,W,120000,A*39\r\n");
  PelorusGpsFix* fix = NmeaParser_GetGpsFix(parser, 0, PELORUS_FIX_2D);
  if (!fix) return 1;

  double easting, northing;
  PelorusPosition* position = GpsFix_GetPosition(fix);
  Position_SetGrid(position, PELORUS_GRID_BRITISH); /* With the shift to its datum. */
  Position_GetEasting(position, &easting);
  Position_GetNorthing(position, &northing);
  printf("%.0f E %.0f N\n", easting, northing);

  Position_Delete(position);
  GpsFix_Delete(fix);
  NmeaParser_Delete(parser);
}
