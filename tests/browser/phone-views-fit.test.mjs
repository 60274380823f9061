// Every view of the phone page fits small phones in the guest languages written with spaces; the
// others have a file of their own, so each file's run stays short.
import { everyViewFits } from './support/phone-views.mjs';
import { kLanguages } from './support/languages.mjs';

everyViewFits(kLanguages.filter(([code]) => !['zh', 'ko', 'ja'].includes(code)));
